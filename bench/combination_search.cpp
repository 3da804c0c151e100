// The automatic combination search and the code-set ranking beside their floors, run as the
// program runs them (the event pump set). The searches run on 24 dyes of one material stored
// through the dye routines (the dye files are kept open while unchanged, the loaded dye of each
// slot while the dye-file generation is unchanged); each floor repeats the work the search
// counted on plain arrays: its row additions (the solver keeps the partial mixture of the rows
// a trial leaves unchanged) and one shape distance per evaluation. So search time / floor time
// is what the search costs beyond its arithmetic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/recipes/combination_enumerator.h"
#include "engine/search/combination_search.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/search/search_scratch.h"
#include "engine/search/slot_ranking.h"
#include "platform/record_file.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "bench/floor_io.h"
#include "bench/program_pump.h"
#include "bench/search_floor.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;

constexpr int Picks = 24;

std::string dyeName(int d) { return "Dye " + std::to_string(d); }

// K/S per 1 % of dye d (1..24) at point i: a fixture dye's bands, shifted and scaled per d.
double absorption(int d, int i) {
    const int shifted = std::clamp(i + (d / 9) - 1, 1, 31);
    return (1.0 + 0.1 * (d / 9)) * test::absorption((d - 1) % 9, shifted);
}

// 24 dyes, levels 0.05 % .. 4 %, the standard mixed from dyes 2 and 5, and all 24 picked.
void setUpDyes() {
    test::setUpRecipeEngine();
    bench::pumpAsTheProgramDoes();
    int16_t material = 1;
    const double substrateKs = test::ksOfReflectance(90);
    for (int d = 1; d <= Picks; ++d) {
        auto& h = dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = dyeName(d);
        h.unit = "%";
        int32_t record = d;
        DyeHeaderFile(WriteRecord, record, "", material);
        int k = 0;
        for (float level : test::fixtureLevels()) {
            Curve curve;
            for (int i = 1; i <= 31; ++i) curve[i] = static_cast<float>(test::reflectanceOfKs(substrateKs + level * absorption(d, i)));
            float concentration = level;
            int32_t levelRecord = d * 24 + ++k;
            DyeLevelFile(WriteRecord, levelRecord, curve, concentration, material);
        }
    }
    int32_t unused = 0;
    DyeHeaderFile(RecomputeSummaries, unused, "", material);
    int32_t record = 1;
    float value = 0;
    SubstrateCurve(ReadRecord, record, value, 0);
    auto& s = shared();
    s.StandardReflectance = test::mixedReflectance({{1, 0.5}, {4, 0.3}});
    s.SelectionDyeRecords[0] = Picks;
    for (int k = 1; k <= Picks; ++k) s.SelectionDyeRecords[k] = static_cast<int16_t>(k);
    s.CombinationLimit = 1.0f;
    // A colourist's dye files were written long before a search: the level lookups trust their
    // reference points only for files not changed in the last two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

// The counted work as bare arithmetic on `rows` rows of unit curves in memory.
void floorOf(benchmark::State& state, const SearchCounts& n, int rows, const std::function<void()>& disk = {}) {
    auto& s = shared();
    std::vector<Curve> units(static_cast<std::size_t>(rows));
    bench::FloorRows f;
    for (int r = 0; r < rows; ++r) {
        for (int i = 1; i <= 31; ++i) units[static_cast<std::size_t>(r)][i] = static_cast<float>(absorption(r + 1, i));
        f.rows.perUnit[f.rows.count] = 0.5f;
        f.rows.unit[f.rows.count++] = units[static_cast<std::size_t>(r)].data();
    }
    Curve target = s.StandardReflectance;
    auto shape = [&](const float* mixture) {
        benchmark::DoNotOptimize(kernel::scaledDistance(target.data(), 1.3f, mixture));
    };
    for (auto _ : state) {
        if (disk) disk();
        bench::floorTrials(n, f, shape, shape);
    }
    state.counters["shape"] = static_cast<double>(n.shapeEvaluations);
    state.counters["rows"] = static_cast<double>(n.rowAdditions);
}

void AutoRun(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUpDyes();
    int16_t n = Picks, fewest = static_cast<int16_t>(state.range(0)), most = static_cast<int16_t>(state.range(1)), count = 0;
    EnumerateCombinations(n, fewest, most, count);
    for (auto _ : state) RunCombinationSearch(solveCurrentDyeSet, {});
    state.counters["combinations"] = count;
    state.counters["shape"] = static_cast<double>(searchControl().LastCounts.shapeEvaluations);
    state.counters["rows"] = static_cast<double>(searchControl().LastCounts.rowAdditions);
}
// Each search runs once per repetition; the medians of three are set side by side (one run
// alone is at the mercy of whatever else the machine does meanwhile).
BENCHMARK(AutoRun)->Args({2, 3})->Args({2, 4})->Unit(benchmark::kMillisecond)->Iterations(1);

void AutoRunFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUpDyes();
    int16_t n = Picks, fewest = static_cast<int16_t>(state.range(0)), most = static_cast<int16_t>(state.range(1)), count = 0;
    EnumerateCombinations(n, fewest, most, count);
    const engine::AutoRun run = RunCombinationSearch(solveCurrentDyeSet, {});
    // The disk work the run cannot do without: the list read in one go and the ranked results
    // written (here as one write).
    std::vector<uint8_t> list;
    const std::vector<uint8_t> ranked(static_cast<std::size_t>(run.packed) * ResultPairRecord::Size, 1);
    auto disk = [&] {
        benchmark::DoNotOptimize(bench::readWhole(combinationListPath(), list));
        benchmark::DoNotOptimize(bench::writeWhole(combinationResultPath(), ranked));
    };
    floorOf(state, searchControl().LastCounts, static_cast<int>(state.range(1)), disk);
    state.counters["results"] = run.packed;
}
BENCHMARK(AutoRunFloor)->Args({2, 3})->Args({2, 4})->Unit(benchmark::kMillisecond)->Iterations(1);

// 1 350 code sets of three of the 24 dyes.
void writeCodeSets() {
    auto& buffer = listFiles().DyeCodeSetBuffer;
    for (int32_t m = 1; m <= DyeCodeSetRecords; ++m) {
        buffer = DyeCodeSetRecord{};
        for (int l = 1; l <= 3; ++l) buffer.Fields[l] = codeSetField(dyeName((m * 7 + l * 5) % Picks + 1), 1);
        int32_t record = m;
        DyeCodeSetFile(WriteRecord, record);
    }
}

void Ranking(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUpDyes();
    writeCodeSets();
    for (auto _ : state) RankCodeSets(solveCurrentDyeSet);
    state.counters["shape"] = static_cast<double>(searchControl().LastCounts.shapeEvaluations);
    state.counters["rows"] = static_cast<double>(searchControl().LastCounts.rowAdditions);
}
BENCHMARK(Ranking)->Unit(benchmark::kMillisecond)->Iterations(1);

void RankingFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    setUpDyes();
    writeCodeSets();
    RankCodeSets(solveCurrentDyeSet);
    const SearchCounts n = searchControl().LastCounts;
    // The disk work the ranking cannot do without: the sets read in one go, the scratch table
    // cleared and the ranked results written (here as one run).
    std::vector<int32_t> numbers(DyeCodeSetRecords);
    std::iota(numbers.begin(), numbers.end(), 1);
    const std::vector<uint8_t> cleared(SearchScratchSlots * ResultPairRecord::Size, 0);
    const std::vector<uint8_t> ranked(DyeCodeSetRecords * ResultPairRecord::Size, 1);
    auto disk = [&] {
        benchmark::DoNotOptimize(readCodeSetRecords(dyeCodeSetPath(), numbers).size());
        platform::RecordFile scratch(searchScratchPath(), std::vector<uint8_t>(ResultPairRecord::Size, 0));
        scratch.writeRun(1, cleared);
        scratch.writeRun(1, ranked);
    };
    floorOf(state, n, 3, disk);
}
BENCHMARK(RankingFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
