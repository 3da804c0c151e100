#pragma once
// Record runs into files of one folder staged as one change through the folder's journal
// (engine/file_change_set.h), placed as RecordFile::writeRun would place them.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/records/file_change_set.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// Record runs into files of one folder, staged as RecordFile::writeRun would leave them.
class RecordRunChange {
public:
    RecordRunChange(std::filesystem::path folder, const char* journalName) : set_(std::move(folder), journalName) {}

    // Whole records from record `first` on of the file at `path`, which held `length` bytes
    // before the change (-1: missing, made by the change). A gap after the file's last whole
    // record is filled with `blank` records first. Runs of one file that lie beyond its end
    // are staged in the order of their records.
    void writeRun(const std::filesystem::path& path, int64_t length, int32_t first, platform::ConstBytes records,
                  platform::ConstBytes blank);
    // The file at `path` rewritten whole as `bytes` (made when missing).
    void replace(const std::filesystem::path& path, platform::ConstBytes bytes);
    // The same, taking the bytes over instead of copying them.
    void replace(const std::filesystem::path& path, std::vector<uint8_t>&& bytes);

    // After the commit: the bytes handed to replace() for `path`, given back for the next change.
    std::vector<uint8_t> takeReplaced(const std::filesystem::path& path) {
        return set_.takeBytes(path.filename().string());
    }

    bool empty() const { return set_.empty(); }
    // False (nothing changed on disk) when a file lies outside the folder or a step failed.
    bool commit();

private:
    std::string nameIn(const std::filesystem::path& path);
    FileChangeSet set_;
    std::filesystem::path folder_;
    std::set<std::string> made_;
    bool outside_ = false;
};

}  // namespace tinctor::engine
