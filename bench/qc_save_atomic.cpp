// The quality-control Save as one change: a new standard with 448 new batches and the day's log
// line, filed through the QC folder's journal (all or nothing), beside its floor: the same
// unavoidable disk work by plain calls on paths known in advance: the scratch list read whole,
// the records encoded, the journal written whole and put on the disk with its folder, the
// three files made and written and put on the disk, the folder put on the disk, the journal
// removed. The year's files and the day's log are deleted between rounds on both sides.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/file_change_set.h"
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

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    return ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}
bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
// A file made, written whole and put on the disk.
bool makeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void SaveWithLogFloor(benchmark::State& state) {
    tinctor::testing::TempRoot root;
    prepareRoot();
    const std::filesystem::path scratchPath = engine::qcBatchPath(0), batchPath = engine::qcBatchPath(Year),
                                standardPath = engine::qcStandardPath(Year),
                                logPath = engine::qcDailyLogPath(Year, 12, 10), folder = batchPath.parent_path(),
                                journal = folder / engine::QcJournalName;
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 40.0f + i;
    const engine::QcDayLogLine log = logLine();
    constexpr std::size_t L = QcBatchRecord::Size;
    std::vector<uint8_t> scratch(engine::ScratchListSlots * L), run(scratch.size()), standardImage(QcStandardRecord::Size),
        logImage(engine::QcDailyLogRecord::Size);
    std::vector<engine::JournalEntry> entries(6);
    for (auto _ : state) {
        state.PauseTiming();
        removeFiled();
        state.ResumeTiming();
        int fd = ::open(scratchPath.c_str(), O_RDONLY | O_CLOEXEC);
        const bool read = fd >= 0 && ::read(fd, scratch.data(), scratch.size()) == static_cast<ssize_t>(scratch.size());
        if (fd >= 0) ::close(fd);
        for (std::size_t i = 0; i < engine::ScratchListSlots; ++i) {
            QcBatchRecord b = QcBatchRecord::decode(platform::ConstBytes(scratch.data() + i * L, L));
            b.Slot = static_cast<int16_t>(i + 1);
            b.Next = i + 1 < engine::ScratchListSlots ? static_cast<int32_t>(i + 2) : 0;
            b.encode(platform::Bytes(run.data() + i * L, L));
        }
        QcStandardRecord standard;
        standard.Name.setText("Navy 12");
        standard.Kind.setText("Cotton");
        for (long i = 1; i <= 4; ++i) standard.Fields[i].setText(std::string(1, static_cast<char>('a' + i - 1)));
        standard.FirstBatch = 1;
        standard.LastBatch = engine::ScratchListSlots;
        standard.BatchCount = engine::ScratchListSlots;
        engine::storeReflectance(standard.Curve, curve);
        standard.encode(standardImage);
        log.line.encode(logImage);
        // The journal: each file made, then its bytes.
        entries[0] = {engine::JournalEntry::Length, batchPath.filename(), 0, {}};
        entries[1] = {engine::JournalEntry::Write, batchPath.filename(), 0, run};
        entries[2] = {engine::JournalEntry::Length, standardPath.filename(), 0, {}};
        entries[3] = {engine::JournalEntry::Write, standardPath.filename(), 0, standardImage};
        entries[4] = {engine::JournalEntry::Length, logPath.filename(), 0, {}};
        entries[5] = {engine::JournalEntry::Write, logPath.filename(), 0, logImage};
        const std::vector<uint8_t> image = engine::journalImage(entries);
        fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && writeAll(fd, image) && ::fdatasync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && syncFolder(folder);
        ok = ok && makeFile(batchPath, run) && makeFile(standardPath, standardImage) && makeFile(logPath, logImage);
        ok = ok && syncFolder(folder) && ::unlink(journal.c_str()) == 0;
        if (!read || !ok) state.SkipWithError("not written");
    }
}
BENCHMARK(SaveWithLogFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

