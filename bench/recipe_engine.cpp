// The recipe searches beside their floors, run as the program runs them: with the window
// layer's event pump set. Each floor repeats, on plain arrays, exactly the work the search
// counted in a run on the same input (and, for a correction, the looks at the three dye files
// it keeps, which it makes before it takes its kept dye rows): its row additions (the same reuse of the
// partial mixtures of the rows a trial leaves unchanged), and per evaluation only the number
// the search compares (a K/S distance, or the trial's reflectance, L*, a*, b* and one colour
// difference against a standard evaluated once). So search time / floor time is what the
// search costs beyond its arithmetic (dye-file access, level choice, table loads, bookkeeping,
// pumping).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "bench/program_pump.h"
#include "bench/search_floor.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;
using colour::Curve;

// One fixture material for the whole run. The dye-level cache and the weighting-table cache
// trust a file only once its last change is old enough that a later write must change its time
// stamp (two seconds for the table); a user's files are written long before a search, so the
// run waits that long once.
void prepareMaterial() {
    static std::unique_ptr<tinctor::testing::TempRoot> root;
    if (root) return;
    root = std::make_unique<tinctor::testing::TempRoot>();
    test::setUpRecipeEngine();
    bench::pumpAsTheProgramDoes();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

const std::vector<std::pair<int, double>> threeDyes = {{0, 1.2}, {1, 0.35}, {2, 0.08}};
const std::vector<std::pair<int, double>> fiveDyes = {{0, 0.6}, {1, 0.2}, {2, 0.15}, {5, 0.1}, {8, 0.3}};

enum class Case { Predict3, Predict9, DyedSample9, Correct3, Correct9 };

// Sets the inputs of one case; rows are dyes 0.. in order.
void setUp(Case c) {
    prepareMaterial();
    auto& s = shared();
    s.SelectedIlluminant = colour::IlluminantD65;
    std::vector<std::pair<int, float>> rows;
    const bool nine = c == Case::Predict9 || c == Case::DyedSample9 || c == Case::Correct9;
    const auto& standard = nine ? fiveDyes : threeDyes;
    s.StandardReflectance = test::mixedReflectance(standard);
    s.BatchReflectance = Curve{};
    s.AdditionMode = 0;
    for (int d = 0; d < (nine ? 9 : 3); ++d) {
        float amount = 0;
        for (const auto& [dye, a] : standard)
            if (dye == d) amount = static_cast<float>(a);
        rows.emplace_back(d, c == Case::Predict3 || c == Case::Predict9 ? 0.0f : (amount > 0 ? amount : 0.05f));
    }
    test::setRecipe(rows);
    if (c != Case::Predict3 && c != Case::Predict9) {
        // A trial dyeing that came out weaker and off in shade.
        std::vector<std::pair<int, double>> dyed;
        for (const auto& [dye, a] : standard) dyed.emplace_back(dye, a * (dye == 1 ? 0.6 : 0.85));
        s.BatchReflectance = test::mixedReflectance(dyed);
    }
    BuildKsMatrix();
}

void runSearch(Case c, int16_t mode) {
    if (c == Case::Correct3 || c == Case::Correct9) {
        RowAmounts corrections;
        float objective = 0, ratio = 0;
        CorrectRecipeByColourDifference(objective, corrections, ratio, mode);
        benchmark::DoNotOptimize(objective);
    } else {
        PredictRecipe();
        benchmark::DoNotOptimize(shared().RecipeConcentrations);
    }
}

void Search(benchmark::State& state, Case c, int16_t mode) {
    setUp(c);
    for (auto _ : state) runSearch(c, mode);
    const SearchCounts n = searchControl().LastCounts;
    state.counters["shape"] = static_cast<double>(n.shapeEvaluations);
    state.counters["colour"] = static_cast<double>(n.colourEvaluations);
    state.counters["rows"] = static_cast<double>(n.rowAdditions);
}

// The floor: the counted work of the search's trials on the recipe rows as loaded.
void Floor(benchmark::State& state, Case c, int16_t mode) {
    setUp(c);
    runSearch(c, mode);
    const SearchCounts n = searchControl().LastCounts;
    auto& s = shared();
    bench::FloorRows f;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0) {
            f.rows.perUnit[f.rows.count] = 0.1f / s.RecipeLevelConcentrations[r];
            f.rows.unit[f.rows.count++] = s.UnitKsMatrix.data() + 31 * r;
        }
    const bool predictFromNothing = c == Case::Predict3 || c == Case::Predict9;
    f.base = predictFromNothing ? nullptr : s.BatchKs.data();
    Curve standardKs = s.StandardKs, target = s.NormalizedStandardKs, normalised, predicted;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    colour::ColourCoordinates standardLab;
    colour::ReflectanceToLab(s.StandardReflectance, standardLab);
    const colour::CmcStandard cmc =
        colour::cmcStandard(standardLab.L, standardLab.a, standardLab.b, standardLab.C, standardLab.h);
    auto shape = [&](const float* mixture) {
        float d;
        if (c == Case::DyedSample9) {
            Curve m;
            std::copy(mixture, mixture + 32, m.data());
            float factor = 0;
            NormaliseCurve(m, normalised, factor);
            d = kernel::shapeDistance(target.data(), normalised.data());
        } else if (predictFromNothing) {
            d = kernel::scaledDistance(target.data(), 1.3f, mixture);
        } else {
            d = kernel::absDistance(standardKs.data(), mixture, 4, 28);
        }
        benchmark::DoNotOptimize(d);
    };
    auto colour = [&](const float* mixture) {
        Curve m;
        std::copy(mixture, mixture + 32, m.data());
        // A prediction judges the dyes' mixture on the substrate by ΔE*ab; a correction the
        // mixture on the dyed sample by ΔE CMC.
        if (predictFromNothing)
            predictedDyeing(m, s.SubstrateKs, predicted);
        else
            predictedReflectance(m, predicted);
        float L, a, b;
        colour::ReflectanceToLabOnly(predicted, L, a, b);
        const float d = predictFromNothing ? colour::DeltaEab(standardLab.L, standardLab.a, standardLab.b, L, a, b)
                                           : colour::DeltaECmc(cmc, L, a, b);
        benchmark::DoNotOptimize(d);
    };
    // A correction loads its dye rows at its start: it looks at the three dye files it keeps
    // for another program's changes, and takes the rows it kept.
    const bool correction = c == Case::Correct3 || c == Case::Correct9;
    const bench::FileLooks looks(correction ? std::vector<std::filesystem::path>{substratePath(0), dyeHeaderPath(1),
                                                                                 dyeLevelPath(1)}
                                            : std::vector<std::filesystem::path>{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(looks.look());
        bench::floorTrials(n, f, shape, colour);
    }
    state.counters["shape"] = static_cast<double>(n.shapeEvaluations);
    state.counters["colour"] = static_cast<double>(n.colourEvaluations);
    state.counters["rows"] = static_cast<double>(n.rowAdditions);
}

BENCHMARK_CAPTURE(Search, Predict3, Case::Predict3, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, Predict3, Case::Predict3, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, Predict9, Case::Predict9, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, Predict9, Case::Predict9, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, DyedSample9, Case::DyedSample9, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, DyedSample9, Case::DyedSample9, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, CorrectKs3, Case::Correct3, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, CorrectKs3, Case::Correct3, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, CorrectKs9, Case::Correct9, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, CorrectKs9, Case::Correct9, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, CorrectCmc3, Case::Correct3, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, CorrectCmc3, Case::Correct3, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, CorrectCmc9, Case::Correct9, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, CorrectCmc9, Case::Correct9, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
