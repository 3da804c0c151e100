// The correction window's evaluation and automatic search beside their floors. The search runs
// as the window runs it: every evaluation followed by the window layer's throttled doEvents,
// and the window's pump between passes; fast mode (no displays while it runs). A floor repeats,
// on the loaded tables and plain arrays, exactly as many evaluations as the search counted,
// each forming only what the search compares: the mixture of the slots on the dyed sample's
// K/S, its normalising and line difference, its reflectance, L*, a*, b*, the ΔE CMC and its
// chromatic part under the chosen illuminant, and the predicted strength (against the
// standard's weighted K/S sum formed once). So search time /
// floor time is what the search costs beyond its arithmetic (bookkeeping, the slot and step
// logic, pumping). Each floor search also makes the looks at the files whose reads the search
// keeps (the three dye files, the weighting table), which the search cannot do without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/recipes/correction_model.h"
#include "engine/recipes/correction_search.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/sample_evaluation.h"
#include "bench/program_pump.h"
#include "bench/search_floor.h"
#include "colour/colour_difference.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;
using colour::Curve;

void prepareMaterial() {
    static std::unique_ptr<tinctor::testing::TempRoot> root;
    if (root) return;
    root = std::make_unique<tinctor::testing::TempRoot>();
    test::setUpRecipeEngine();
    bench::pumpAsTheProgramDoes();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // table file old enough to be cached
}

const std::vector<std::pair<int, double>> threeDyes = {{0, 1.2}, {1, 0.35}, {2, 0.08}};
const std::vector<std::pair<int, double>> sixDyes = {{0, 0.6}, {1, 0.2}, {2, 0.15}, {3, 0.1}, {5, 0.1}, {8, 0.3}};

// The window's hand-over: a dyeing of the recipe at 90 % strength against the recipe at 100 %,
// then its first evaluation.
void setUp(CorrectionModel& m, int dyes) {
    prepareMaterial();
    const auto& recipe = dyes == 3 ? threeDyes : sixDyes;
    auto& s = shared();
    const double substrate = test::ksOfReflectance(90);
    s.StandardReflectance = test::mixedReflectance(recipe, 1.0, substrate);
    s.BatchReflectance = test::mixedReflectance(recipe, 0.9, substrate);
    for (int r = 1; r <= 9; ++r) {
        const bool used = r <= int(recipe.size());
        s.RecipeDyeNames[r] = used ? test::fixtureDyes()[size_t(recipe[size_t(r - 1)].first)].name : "";
        s.DyedConcentrations[r] = used ? static_cast<float>(recipe[size_t(r - 1)].second) : 0.0f;
    }
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    colour::loadWeightingTables();
    m = CorrectionModel{};
    m.FastMode = 1;
    prepareCurves(m);
    P1111(m, s.DyedConcentrations, false);
    evaluateCorrections(m);
}

// The window's side of the search without its displays (fast mode shows nothing while it
// runs): its evaluation lets events through after every evaluation, its pump between passes.
struct WindowLikeHooks : CorrectionHooks {
    using CorrectionHooks::CorrectionHooks;
    void evaluate() override {
        evaluateCorrections(m);
        ui::doEvents();
    }
    void pump() override { ui::doEvents(); }
};

int64_t runSearch(CorrectionModel& m, int16_t method) {
    m.SearchMethod = method;
    WindowLikeHooks hooks(m);
    const int64_t before = m.Evaluations;
    P0000(hooks);
    return m.Evaluations - before;
}

void Search(benchmark::State& state, int dyes, int16_t method) {
    CorrectionModel m;
    setUp(m, dyes);
    int64_t evaluations = 0, loads = 0;
    for (auto _ : state) {
        m.TableLoads = 0;
        evaluations = runSearch(m, method);
        loads = m.TableLoads;
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["table_loads"] = static_cast<double>(loads);
}

// `n` evaluations of the bare arithmetic on the slots as loaded: what the search compares.
void floorEvaluations(int64_t n, const CorrectionModel& m) {
    auto& s = shared();
    kernel::MixRows rows;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0) {
            rows.perUnit[rows.count] = 0.1f / s.RecipeLevelConcentrations[r];
            rows.unit[rows.count++] = s.UnitKsMatrix.data() + 31 * r;
        }
    const EvaluatedCurve standard = evaluateCurve(s.StandardReflectance);
    const colour::ColourCoordinates& sl = standard.lab;
    const colour::CmcStandard cmc = colour::cmcStandard(sl.L, sl.a, sl.b, sl.C, sl.h);
    // The predicted strength against the standard's weighted K/S sum, formed once.
    if (s.KsWeights[0] != 1.0f) LoadKsWeights();
    const float* weights = s.KsWeights.data();
    auto weightedKsSum = [&](const Curve& curve) {
        double k = 0, sum = 0;
        for (int i = 1; i <= 31; ++i) {
            if (curve[i] > 0) k = kubelkaMunk(curve[i]) * weights[i];
            sum += k;
        }
        return sum;
    };
    const double standardSum = weightedKsSum(s.StandardReflectance);
    Curve mixture, normalised, predicted;
    for (int64_t k = 0; k < n; ++k) {
        rows.perUnit[0] += 1e-7f;
        kernel::mixture(s.BatchKs.data(), rows, mixture.data());
        for (int i = 1; i <= 31; ++i) normalised[i] = mixture[i] * m.StandardNormFactor;
        float factor = 0;
        NormaliseCurve(normalised, normalised, factor);
        benchmark::DoNotOptimize(kernel::absDistance(normalised.data(), s.NormalizedStandardKs.data(), 1, 31));
        for (int i = 1; i <= 31; ++i) predicted[i] = 100;
        colour::KsToReflectance(mixture, predicted);
        float L, a, b;
        colour::ReflectanceToLabOnly(predicted, L, a, b);
        benchmark::DoNotOptimize(colour::DeltaECmc(cmc, L, a, b));
        benchmark::DoNotOptimize(colour::DeltaECmc(cmc, sl.L, a, b));
        benchmark::DoNotOptimize(static_cast<float>(100.0 * weightedKsSum(predicted) / standardSum));
    }
}

void Floor(benchmark::State& state, int dyes, int16_t method) {
    CorrectionModel m;
    setUp(m, dyes);
    const int64_t n = runSearch(m, method);
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    // The search looks at the three dye files it keeps (its dye rows taken again) and at the
    // weighting table (its six illuminants' tables taken again).
    const bench::FileLooks looks({substratePath(0), dyeHeaderPath(1), dyeLevelPath(1), colour::weightingTablePath()});
    for (auto _ : state) {
        benchmark::DoNotOptimize(looks.look());
        floorEvaluations(n, m);
    }
    state.counters["evaluations"] = static_cast<double>(n);
}

// One evaluation (P3333) as the search makes it (fast mode, tables kept for the search), as
// a click makes it (display mode: the tables loaded per illuminant, the metamerism index and
// the shape figure), and its floor.
void EvaluationFast(benchmark::State& state) {
    CorrectionModel m;
    setUp(m, 3);
    m.DisplayOn = 0;
    fillIlluminantTables(m);
    shared().RecipeConcentrations[1] = 0.1f;
    for (auto _ : state) evaluateCorrections(m);
}
void EvaluationDisplay(benchmark::State& state) {
    CorrectionModel m;
    setUp(m, 3);
    m.DisplayOn = 1;
    shared().RecipeConcentrations[1] = 0.1f;
    for (auto _ : state) evaluateCorrections(m);
}
void EvaluationFloor(benchmark::State& state) {
    CorrectionModel m;
    setUp(m, 3);
    for (auto _ : state) floorEvaluations(1, m);
}

BENCHMARK(EvaluationFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(EvaluationDisplay)->Unit(benchmark::kMicrosecond);
BENCHMARK(EvaluationFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, Line3, 3, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Line3, 3, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Illuminant3, 3, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Illuminant3, 3, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Line6, 6, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Line6, 6, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, Illuminant6, 6, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Illuminant6, 6, 0)->Unit(benchmark::kMillisecond);

}  // namespace
