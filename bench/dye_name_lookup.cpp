// Finding a dye by name in a full material of 420 dyes: the scan of every header record, the
// name index (rebuilt only when the file changed), and the floor of comparing 420 names held
// in memory. The dye sought is record 400, near the end of the scan.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;

std::string dyeName(int d) { return "Reactive Dye " + std::to_string(d); }

void fillMaterial() {
    engine::shared().reset();
    engine::dyeDatabase().reset();
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\vrl");
    for (int32_t d = 1; d <= 420; ++d) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = dyeName(d);
        int32_t record = d;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::WriteRecord, record, "", material);
    }
}

void find(benchmark::State& state, bool indexed) {
    tinctor::testing::TempRoot root;
    fillMaterial();
    engine::dyeDatabase().nameIndexEnabled = indexed;
    const std::string wanted = dyeName(400);
    for (auto _ : state) {
        int32_t record = 0;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::FindByName, record, wanted, material);
        if (record != 400) state.SkipWithError("wrong record");
        benchmark::DoNotOptimize(record);
    }
}

void FindByScan(benchmark::State& state) { find(state, false); }
BENCHMARK(FindByScan);

void FindByIndex(benchmark::State& state) { find(state, true); }
BENCHMARK(FindByIndex);

void NamesInMemoryFloor(benchmark::State& state) {
    std::vector<std::string> names;
    for (int d = 1; d <= 420; ++d) names.push_back(dyeName(d));
    const std::string wanted = dyeName(400);
    for (auto _ : state) {
        int32_t record = 0;
        for (int32_t d = 1; d <= 420 && record == 0; ++d)
            if (names[static_cast<std::size_t>(d - 1)] == wanted) record = d;
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(NamesInMemoryFloor);

}  // namespace
