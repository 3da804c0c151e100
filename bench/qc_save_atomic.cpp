// The quality-control Save as one change: a new standard with 448 new batches and the day's log
// line, filed through the QC folder's journal (all or nothing), beside its floor: the same
// unavoidable disk work by plain calls on paths known in advance (bench/qc_save_floor.h).
// The year's files and the day's log are deleted between rounds on both sides.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/qc_save_floor.h"
#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_file_change.h"
#include "engine/qc/qc_files.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using engine::QcBatchRecord;
using engine::QcStandardRecord;

constexpr int16_t Year = 2026;

void prepareRoot() {
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\QC");
    std::vector<QcBatchRecord> list(engine::ScratchListSlots);
    for (int s = 1; s <= engine::ScratchListSlots; ++s) {
        QcBatchRecord& b = list[static_cast<std::size_t>(s - 1)];
        for (int k = 1; k <= 31; ++k) b.Curve[k] = static_cast<int16_t>(2000 + k + s);
        b.Name.setText("batch " + std::to_string(s));
        b.Time.setText("14:35:20");
        b.Date.setText("12/10");
    }
    engine::writeScratchSlots(1, list);
}

engine::QcDayLogLine logLine() {
    engine::QcDayLogLine log;
    log.line.Name.setText("Navy 12");
    log.line.Kind.setText("Cotton");
    log.line.Strength = 101.5f;
    log.line.ColourDifference = 0.42f;
    log.line.Time.setText("14:36");
    log.year = Year;
    log.month = 12;
    log.day = 10;
    return log;
}

void removeFiled() {
    std::filesystem::remove(engine::qcStandardPath(Year));
    std::filesystem::remove(engine::qcBatchPath(Year));
    std::filesystem::remove(engine::qcDailyLogPath(Year, 12, 10));
}

void SaveWithLogAsOneChange(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
    const engine::QcStandardTexts texts{"Navy 12", "Cotton", {"a", "b", "c", "d"}};
    const engine::QcDayLogLine log = logLine();
    auto links = std::make_unique<engine::ScratchLinkTable>();
    int32_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeFiled();
        for (long s = 1; s <= 1000; ++s) (*links)[s] = 0;
        state.ResumeTiming();
        if (engine::fileQcStandard(Year, 1, texts, curve, false, *links, count, nullptr, &log) != engine::QcFileOutcome::Filed)
            state.SkipWithError("not filed");
    }
    if (count != engine::ScratchListSlots) state.SkipWithError("wrong count");
    if (std::filesystem::file_size(engine::qcDailyLogPath(Year, 12, 10)) != engine::QcDailyLogRecord::Size)
        state.SkipWithError("wrong log");
}
BENCHMARK(SaveWithLogAsOneChange)->Unit(benchmark::kMicrosecond);

// The floor (bench/qc_save_floor.h), checked after the rounds against the files the program's
// Save writes.
void SaveWithLogFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
    const engine::QcDayLogLine log = logLine();
    bench::QcSaveFloor floor(Year, curve, &log);
    for (auto _ : state) {
        state.PauseTiming();
        removeFiled();
        state.ResumeTiming();
        if (!floor.save()) state.SkipWithError("not written");
    }
    if (!floor.sameFilesAsTheSave())
        state.SkipWithError("the floor's files differ from the Save's");
}
BENCHMARK(SaveWithLogFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

