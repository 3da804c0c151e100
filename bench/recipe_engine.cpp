// The recipe searches beside their floors. Each floor repeats, on plain arrays with no file
// access, exactly as many evaluations of the search's own kernel (the mixture of the recipe
// rows and its comparison with the target, in K/S or in colour) as the search counted in a run
// on the same input; so search time / floor time is what the search costs beyond its
// arithmetic (dye-file access, level choice, table loads, bookkeeping, pumping). The
// correction search and the staged solver keep the partial mixture of the rows a trial leaves
// unchanged and mix only the rows after them, while the floor mixes every row at every
// evaluation: where that saves more than the bookkeeping costs, the ratio falls below 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/colour_difference_correction.h"
#include "engine/ks_model.h"
#include "engine/mixing_kernel.h"
#include "engine/named_dye_set_solver.h"
#include "engine/recipe_prediction.h"
#include "engine/sample_evaluation.h"
#include "engine/search_control.h"
#include "tests/engine/recipe_fixture.h"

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
}

// The floor: the counted evaluations of the search's kernel on the recipe rows as loaded.
void Floor(benchmark::State& state, Case c, int16_t mode) {
    setUp(c);
    runSearch(c, mode);
    const SearchCounts n = searchControl().LastCounts;
    auto& s = shared();
    kernel::MixRows rows;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0) {
            rows.perUnit[rows.count] = 0.1f / s.RecipeLevelConcentrations[r];
            rows.unit[rows.count++] = s.UnitKsMatrix.data() + 31 * r;
        }
    const bool predictFromNothing = c == Case::Predict3 || c == Case::Predict9;
    const float* base = predictFromNothing ? nullptr : s.BatchKs.data();
    Curve standardKs = s.StandardKs, target = s.NormalizedStandardKs, mixture, normalised, predicted;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    colour::ColourCoordinates standardLab;
    colour::ReflectanceToLab(s.StandardReflectance, standardLab);
    const EvaluatedCurve standardColour = evaluateCurve(s.StandardReflectance);
    for (auto _ : state) {
        for (int64_t k = 0; k < n.shapeEvaluations; ++k) {
            rows.perUnit[0] += 1e-7f;
            kernel::mixture(base, rows, mixture.data());
            float d;
            if (c == Case::DyedSample9) {
                float factor = 0;
                NormaliseCurve(mixture, normalised, factor);
                d = kernel::shapeDistance(target.data(), normalised.data());
            } else if (predictFromNothing) {
                d = kernel::scaledDistance(target.data(), 1.3f, mixture.data());
            } else {
                d = kernel::absDistance(standardKs.data(), mixture.data(), 4, 28);
            }
            benchmark::DoNotOptimize(d);
        }
        for (int64_t k = 0; k < n.colourEvaluations; ++k) {
            rows.perUnit[0] += 1e-7f;
            kernel::mixture(base, rows, mixture.data());
            // A prediction judges the dyes' mixture on the substrate.
            if (predictFromNothing)
                predictedDyeing(mixture, s.SubstrateKs, predicted);
            else
                predictedReflectance(mixture, predicted);
            if (predictFromNothing) {
                colour::ColourCoordinates lab;
                colour::ReflectanceToLab(predicted, lab);
                float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
                colour::LabDifference(standardLab.L, standardLab.a, standardLab.b, lab.L, lab.a, lab.b, dL, da, db,
                                      C1, C2, h1, h2, dC, dH, dE);
                benchmark::DoNotOptimize(dE);
            } else {
                float chromatic = 0, lightness = 0;
                benchmark::DoNotOptimize(kernel::absDistance(standardKs.data(), mixture.data(), 4, 28));
                fillCompareVector(standardColour, evaluateCurve(predicted), chromatic, lightness);
                benchmark::DoNotOptimize(sampleEvaluation().CompareVector[20]);
            }
        }
    }
    state.counters["shape"] = static_cast<double>(n.shapeEvaluations);
    state.counters["colour"] = static_cast<double>(n.colourEvaluations);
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
