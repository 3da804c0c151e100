// The addition search of a running bath with 3 and with 9 free rows, run as the program runs
// it (the event pump set), beside its floor: as many evaluations and row additions as the
// search counted, each evaluation only what the search compares (the reflectance of the
// mixture on the dyed sample's K/S, its L*, a*, b* and ΔE CMC against a standard evaluated
// once on the loaded tables). So search time / floor time is what the search costs beyond its
// arithmetic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/recipes/addition_search.h"
#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "bench/program_pump.h"
#include "bench/search_floor.h"
#include "colour/colour_difference.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;

void prepareMaterial() {
    static std::unique_ptr<tinctor::testing::TempRoot> root;
    if (root) return;
    root = std::make_unique<tinctor::testing::TempRoot>();
    test::setUpRecipeEngine();
    bench::pumpAsTheProgramDoes();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // table file old enough to be cached
}

const std::vector<std::pair<int, double>> threeDyes = {{0, 1.2}, {1, 0.35}, {2, 0.08}};
const std::vector<std::pair<int, double>> nineDyes = {{0, 0.3}, {1, 0.2}, {2, 0.1}, {3, 0.1}, {4, 0.05},
                                                      {5, 0.05}, {6, 0.1}, {7, 0.2}, {8, 0.1}};

// A running bath at 90 % of the recipe against the recipe at 100 %.
void setUp(int dyes) {
    prepareMaterial();
    const auto& recipe = dyes == 3 ? threeDyes : nineDyes;
    auto& s = shared();
    const double substrate = test::ksOfReflectance(90);
    s.StandardReflectance = test::mixedReflectance(recipe, 1.0, substrate);
    s.BatchReflectance = test::mixedReflectance(recipe, 0.9, substrate);
    for (int r = 1; r <= 9; ++r) {
        const bool used = r <= int(recipe.size());
        s.RecipeDyeNames[r] = used ? test::fixtureDyes()[size_t(recipe[size_t(r - 1)].first)].name : "";
        s.RecipeConcentrations[r] = used ? static_cast<float>(recipe[size_t(r - 1)].second) : 0.0f;
    }
    s.SelectedIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    colour::loadWeightingTables();
}

int64_t runSearch() {
    AdditionRequest request;
    AdditionResult result;
    AdditionSearch(request, result);
    return searchControl().LastCounts.colourEvaluations;
}

void Search(benchmark::State& state, int dyes) {
    setUp(dyes);
    int64_t evaluations = 0;
    for (auto _ : state) evaluations = runSearch();
    state.counters["evaluations"] = static_cast<double>(evaluations);
}

void Floor(benchmark::State& state, int dyes) {
    setUp(dyes);
    runSearch();  // leaves the unit K/S and the dyed sample's K/S
    const SearchCounts n = searchControl().LastCounts;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    auto& s = shared();
    bench::FloorRows f;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0) {
            f.rows.perUnit[f.rows.count] = 0.01f / s.RecipeLevelConcentrations[r];
            f.rows.unit[f.rows.count++] = s.UnitKsMatrix.data() + 31 * r;
        }
    f.base = s.BatchKs.data();
    const EvaluatedCurve standard = evaluateCurve(s.StandardReflectance);
    const colour::ColourCoordinates& sl = standard.lab;
    const colour::CmcStandard cmc = colour::cmcStandard(sl.L, sl.a, sl.b, sl.C, sl.h);
    colour::Curve mixture, predicted;
    auto colour = [&](const float* mixed) {
        std::copy(mixed, mixed + 32, mixture.data());
        predictedReflectance(mixture, predicted);
        float L, a, b;
        colour::ReflectanceToLabOnly(predicted, L, a, b);
        benchmark::DoNotOptimize(colour::DeltaECmc(cmc, L, a, b));
    };
    for (auto _ : state) bench::floorTrials(n, f, [](const float*) {}, colour);
    state.counters["evaluations"] = static_cast<double>(n.colourEvaluations);
    state.counters["rows"] = static_cast<double>(n.rowAdditions);
}

BENCHMARK_CAPTURE(Search, Free3, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Free3, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Free9, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Free9, 9)->Unit(benchmark::kMillisecond);

}  // namespace
