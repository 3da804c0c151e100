// One result page of the matching run beside its floor. The page reads the result file, names
// the three dyes of each of its 49 results from the header file and solves each with the
// named-set solver and its colour stage (the window then only draws). The floor repeats the
// evaluations the 49 solves counted on plain arrays: a mixture of three unit curves and its
// distance to the target for each shape evaluation; a mixture turned into reflectance, into
// CIELAB and compared with the standard's (evaluated once) for each colour evaluation.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/le_codec.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "bench/settled_files.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;

// The nine fixture dyes, a standard of three of them, and 49 results: the first 49 triples of
// the nine dyes in list order, summary of material 1.
void setUp() {
    test::setUpRecipeEngine();
    int32_t record = 1;
    float value = 0;
    SubstrateCurve(ReadRecord, record, value, 0);
    shared().StandardReflectance = test::mixedReflectance({{0, 0.4}, {1, 0.3}, {2, 0.2}});
    std::vector<uint8_t> file(3000 * MatchRunResultRecord::Size, 0);
    int n = 0;
    for (int16_t a = 1; a <= 7 && n < 49; ++a)
        for (int16_t b = static_cast<int16_t>(a + 1); b <= 8 && n < 49; ++b)
            for (int16_t c = static_cast<int16_t>(b + 1); c <= 9 && n < 49; ++c) {
                MatchRunResultRecord r;
                r.DyeRecords[1] = a;
                r.DyeRecords[2] = b;
                r.DyeRecords[3] = c;
                r.Score = 0.001f * static_cast<float>(++n);
                r.encode(platform::Bytes(file.data() + (n - 1) * MatchRunResultRecord::Size, MatchRunResultRecord::Size));
            }
    MatchRunResultRecord summary;
    summary.DyeRecords[1] = 1;
    summary.Score = 49;
    summary.encode(platform::Bytes(file.data() + 2999 * MatchRunResultRecord::Size, MatchRunResultRecord::Size));
    std::ofstream out(matchRunResultPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// One page as the window computes it; the evaluations the solves counted.
SearchCounts page() {
    SearchCounts counts;
    const MatchRunResults results = readMatchRunResults();
    const auto& s = shared();
    const int16_t peak = matchStandardPeak(s.StandardReflectance);
    const auto headers = dyeHeaderPath(results.material);
    for (const MatchRunPageEntry& e : matchRunPageEntries(results, 1, false, {})) {
        MatchRunShown shown;
        solveMatchRunResult(matchRunDyeNames(headers, e.result), 2, peak, shown);
        benchmark::DoNotOptimize(shown.score);
        counts.shapeEvaluations += searchControl().LastCounts.shapeEvaluations;
        counts.colourEvaluations += searchControl().LastCounts.colourEvaluations;
    }
    return counts;
}

void ResultPage(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUp();
    bench::settleDataFiles(root.path());
    SearchCounts counts;
    for (auto _ : state) counts = page();
    state.counters["shape"] = static_cast<double>(counts.shapeEvaluations);
    state.counters["colour"] = static_cast<double>(counts.colourEvaluations);
}
BENCHMARK(ResultPage)->Unit(benchmark::kMillisecond);

void ResultPageFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUp();
    bench::settleDataFiles(root.path());
    const SearchCounts counts = page();
    auto& s = shared();
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::loadWeightingTables();
    Curve units[3];
    kernel::MixRows rows;
    for (int r = 0; r < 3; ++r) {
        for (int i = 1; i <= 31; ++i) units[r][i] = static_cast<float>(test::absorption(r, i));
        rows.perUnit[rows.count] = 0.3f;
        rows.unit[rows.count++] = units[r].data();
    }
    const Curve target = s.StandardReflectance;
    colour::ColourCoordinates standard;
    colour::ReflectanceToLab(s.StandardReflectance, standard);
    Curve mixture, reflectance;
    for (auto _ : state) {
        for (int64_t k = 0; k < counts.shapeEvaluations; ++k) {
            rows.perUnit[0] += 1e-7f;
            kernel::mixture(nullptr, rows, mixture.data());
            benchmark::DoNotOptimize(kernel::scaledDistance(target.data(), 1.3f, mixture.data()));
        }
        for (int64_t k = 0; k < counts.colourEvaluations; ++k) {
            rows.perUnit[1] += 1e-7f;
            kernel::mixture(nullptr, rows, mixture.data());
            colour::KsToReflectance(mixture, reflectance);
            colour::ColourCoordinates trial;
            colour::ReflectanceToLab(reflectance, trial);
            float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
            colour::LabDifference(standard.L, standard.a, standard.b, trial.L, trial.a, trial.b, dL, da, db, C1, C2, h1,
                                  h2, dC, dH, dE);
            benchmark::DoNotOptimize(dE);
        }
    }
    state.counters["shape"] = static_cast<double>(counts.shapeEvaluations);
    state.counters["colour"] = static_cast<double>(counts.colourEvaluations);
}
BENCHMARK(ResultPageFloor)->Unit(benchmark::kMillisecond);

}  // namespace
