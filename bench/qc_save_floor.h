#pragma once
// The floor of a quality-control Save that files a new standard with the scratch list's 448
// batches (and, when given, the day's log line): the disk work the Save cannot avoid, by plain
// calls on paths known in advance. The scratch list read whole, the records given their slots
// and links and encoded, the standard encoded; the journal image made (each file made, then
// its bytes), written and put on the disk with its folder; the files made and written whole,
// then put on the disk; the folder put on the disk; the journal removed. The year's files (and the
// day's log) must be missing at each round, as for a Save that makes them.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/floor_io.h"
#include "colour/curve.h"
#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_file_change.h"
#include "engine/qc/qc_files.h"
#include "engine/records/file_change_set.h"

namespace tinctor::bench {

namespace qc_save_floor_detail {
inline bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    return ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}
inline bool syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
// Files made and written whole, then each put on the disk (the disk's journal can take the
// flushes of files written together in one commit).
inline bool makeFiles(const std::filesystem::path* files, const std::vector<uint8_t>* const* bytes, int count) {
    int fds[3] = {-1, -1, -1};
    bool ok = count <= 3;
    for (int i = 0; ok && i < count; ++i) {
        fds[i] = ::open(files[i].c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ok = fds[i] >= 0 && writeAll(fds[i], *bytes[i]);
    }
    for (int i = count - 1; ok && i >= 0; --i) ok = ::fdatasync(fds[i]) == 0;
    for (int i = 0; i < count && i < 3; ++i)
        if (fds[i] >= 0) ok = ::close(fds[i]) == 0 && ok;
    return ok;
}
}  // namespace qc_save_floor_detail

class QcSaveFloor {
public:
    // The Save of `year`'s new standard (texts "Navy 12", "Cotton", fields "a" .. "d" and the
    // curve in percent) with the day's log line when `log` is given.
    QcSaveFloor(int16_t year, const colour::Curve& curve, const engine::QcDayLogLine* log)
        : scratchPath_(engine::qcBatchPath(0)),
          batchPath_(engine::qcBatchPath(year)),
          standardPath_(engine::qcStandardPath(year)),
          folder_(batchPath_.parent_path()),
          journal_(folder_ / engine::QcJournalName),
          year_(year),
          log_(log),
          curve_(curve),
          scratch_(engine::ScratchListSlots * engine::QcBatchRecord::Size),
          run_(scratch_.size()),
          standardImage_(engine::QcStandardRecord::Size),
          entries_(log ? 6 : 4) {
        if (log) {
            logPath_ = engine::qcDailyLogPath(log->year, log->month, log->day);
            logImage_.resize(engine::QcDailyLogRecord::Size);
            log->line.encode(logImage_);
        }
    }

    const std::filesystem::path& batchPath() const { return batchPath_; }
    const std::filesystem::path& standardPath() const { return standardPath_; }
    const std::filesystem::path& logPath() const { return logPath_; }

    // Whether the files the floor wrote hold the bytes the program's Save writes: the floor's
    // files are read and removed, `programSave` files them again, and both are compared.
    // The program's Save of the same standard: the one the floor repeats.
    bool sameFilesAsTheSave() const {
        const engine::QcStandardTexts texts{"Navy 12", "Cotton", {"a", "b", "c", "d"}};
        auto links = std::make_unique<engine::ScratchLinkTable>();
        for (long s = 1; s <= 1000; ++s) (*links)[s] = 0;
        return sameFilesAs([&] {
            int32_t count = 0;
            return engine::fileQcStandard(year_, 1, texts, curve_, false, *links, count, nullptr, log_) ==
                   engine::QcFileOutcome::Filed;
        });
    }

    bool sameFilesAs(const std::function<bool()>& programSave) const {
        std::vector<std::filesystem::path> files{batchPath_, standardPath_};
        if (!logPath_.empty()) files.push_back(logPath_);
        std::vector<std::vector<uint8_t>> floorBytes(files.size()), pathBytes(files.size());
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!readWhole(files[i], floorBytes[i]) || !std::filesystem::remove(files[i])) return false;
        if (!programSave()) return false;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!readWhole(files[i], pathBytes[i]) || pathBytes[i] != floorBytes[i]) return false;
        return !std::filesystem::exists(journal_);
    }

    // One Save; false when a step failed.
    bool save() {
        using namespace qc_save_floor_detail;
        using engine::JournalEntry;
        constexpr std::size_t L = engine::QcBatchRecord::Size;
        int fd = ::open(scratchPath_.c_str(), O_RDONLY | O_CLOEXEC);
        const bool read = fd >= 0 && ::read(fd, scratch_.data(), scratch_.size()) == static_cast<ssize_t>(scratch_.size());
        if (fd >= 0) ::close(fd);
        if (!read) return false;
        for (std::size_t i = 0; i < engine::ScratchListSlots; ++i) {
            engine::QcBatchRecord b = engine::QcBatchRecord::decode(platform::ConstBytes(scratch_.data() + i * L, L));
            b.Slot = static_cast<int16_t>(i + 1);
            b.Next = i + 1 < engine::ScratchListSlots ? static_cast<int32_t>(i + 2) : 0;
            b.encode(platform::Bytes(run_.data() + i * L, L));
        }
        engine::QcStandardRecord standard;
        standard.Name.setText("Navy 12");
        standard.Kind.setText("Cotton");
        for (long i = 1; i <= 4; ++i) standard.Fields[i].setText(std::string(1, static_cast<char>('a' + i - 1)));
        standard.FirstBatch = 1;
        standard.LastBatch = engine::ScratchListSlots;
        standard.BatchCount = engine::ScratchListSlots;
        engine::storeReflectance(standard.Curve, curve_);
        standard.encode(standardImage_);
        // The journal: each file made, then its bytes.
        entries_[0] = {JournalEntry::Length, batchPath_.filename(), 0, {}};
        entries_[1] = {JournalEntry::Write, batchPath_.filename(), 0, run_};
        entries_[2] = {JournalEntry::Length, standardPath_.filename(), 0, {}};
        entries_[3] = {JournalEntry::Write, standardPath_.filename(), 0, standardImage_};
        if (!logPath_.empty()) {
            entries_[4] = {JournalEntry::Length, logPath_.filename(), 0, {}};
            entries_[5] = {JournalEntry::Write, logPath_.filename(), 0, logImage_};
        }
        const std::vector<uint8_t> image = engine::journalImage(entries_);
        fd = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && writeAll(fd, image) && ::fdatasync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && syncFolder(folder_);
        const std::filesystem::path files[3] = {batchPath_, standardPath_, logPath_};
        const std::vector<uint8_t>* bytes[3] = {&run_, &standardImage_, &logImage_};
        ok = ok && makeFiles(files, bytes, logPath_.empty() ? 2 : 3);
        return ok && syncFolder(folder_) && ::unlink(journal_.c_str()) == 0;
    }

private:
    std::filesystem::path scratchPath_, batchPath_, standardPath_, logPath_, folder_, journal_;
    int16_t year_;
    const engine::QcDayLogLine* log_;
    colour::Curve curve_;
    std::vector<uint8_t> scratch_, run_, standardImage_, logImage_;
    std::vector<engine::JournalEntry> entries_;
};

}  // namespace tinctor::bench
