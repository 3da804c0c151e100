// The addition search of a running bath with 3 and with 9 free rows, beside its floor: as
// many evaluations as the search counted, each the bare arithmetic of one (the mixture of the
// rows on the dyed sample's K/S, its reflectance and the CMC(2:1) comparison on the loaded
// tables). So search time / floor time is what the search costs beyond its arithmetic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/addition_search.h"
#include "engine/ks_model.h"
#include "engine/mixing_kernel.h"
#include "engine/named_dye_set_solver.h"
#include "engine/sample_evaluation.h"
#include "engine/search_control.h"
#include "tests/engine/recipe_fixture.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;

void prepareMaterial() {
    static std::unique_ptr<tinctor::testing::TempRoot> root;
    if (root) return;
    root = std::make_unique<tinctor::testing::TempRoot>();
    test::setUpRecipeEngine();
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
    const int64_t n = runSearch();  // leaves the unit K/S and the dyed sample's K/S
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    auto& s = shared();
    kernel::MixRows rows;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0) {
            rows.perUnit[rows.count] = 0.01f / s.RecipeLevelConcentrations[r];
            rows.unit[rows.count++] = s.UnitKsMatrix.data() + 31 * r;
        }
    const EvaluatedCurve standard = evaluateCurve(s.StandardReflectance);
    colour::Curve mixture, predicted;
    for (auto _ : state)
        for (int64_t k = 0; k < n; ++k) {
            rows.perUnit[0] += 1e-9f;
            kernel::mixture(s.BatchKs.data(), rows, mixture.data());
            predictedReflectance(mixture, predicted);
            float chromatic = 0, lightness = 0;
            fillCompareVector(standard, evaluateCurve(predicted), chromatic, lightness);
            benchmark::DoNotOptimize(sampleEvaluation().CompareVector[20]);
        }
    state.counters["evaluations"] = static_cast<double>(n);
}

BENCHMARK_CAPTURE(Search, Free3, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Free3, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Free9, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Free9, 9)->Unit(benchmark::kMillisecond);

}  // namespace
