// What the open-act-close of every access-routine call costs: a settings record read through
// SettingsFile beside the same read from a file that stays open.
#include <benchmark/benchmark.h>

#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;

void prepare() {
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    int32_t record = 0;
    engine::SettingsFile(0, record, 99);  // 1800 records
}

void ThroughAccessRoutine(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    int32_t record = 0;
    for (auto _ : state) {
        record = 1 + (record % 1800);
        engine::SettingsFile(1, record, 99);
        benchmark::DoNotOptimize(engine::shared().SettingsBuffer);
    }
}
BENCHMARK(ThroughAccessRoutine);

void FromOpenFile(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    platform::RecordFile file(engine::settingsFilePath(99), platform::blankText(20));
    int32_t record = 0;
    for (auto _ : state) {
        record = 1 + (record % 1800);
        file.read(record, engine::shared().SettingsBuffer.bytes());
        benchmark::DoNotOptimize(engine::shared().SettingsBuffer);
    }
}
BENCHMARK(FromOpenFile);
}  // namespace
