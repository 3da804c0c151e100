// A settings record read through SettingsFile (open, look at the length, read, close at every
// call) beside its floor: the same open, look, read of one record and close by plain calls on
// the file's known path. The read from a file that stays open is shown too (no pair): what
// the open and close of every call costs.
#include <benchmark/benchmark.h>

#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "bench/floor_io.h"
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

void OpenReadCloseFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepare();
    const auto path = engine::settingsFilePath(99);
    int32_t record = 0;
    for (auto _ : state) {
        record = 1 + (record % 1800);
        const int fd = ::open(path.c_str(), O_RDWR);
        struct stat st {};
        ::fstat(fd, &st);
        benchmark::DoNotOptimize(st);
        const auto buffer = engine::shared().SettingsBuffer.bytes();
        bench::readAt(fd, buffer.data(), buffer.size(), static_cast<std::size_t>(record - 1) * buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(engine::shared().SettingsBuffer);
    }
}
BENCHMARK(OpenReadCloseFloor);
}  // namespace
