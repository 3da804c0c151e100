#include "engine/records/record_batch.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/record_file.h"

namespace tinctor::engine {

namespace fs = std::filesystem;

Recovery recoverRecordChanges(const fs::path& folder, const char* journalName) {
    if (folder.empty()) return Recovery::Nothing;
    return recoverFileChanges(folder, journalName);
}

void RecordBatch::alsoIn(const fs::path& folder, const char* journalName) { others_[folder] = journalName; }

RecordBatch::StagedFile& RecordBatch::fileOf(const fs::path& path, const std::vector<uint8_t>& blank) {
    if (folder_.empty() && files_.empty()) folder_ = path.parent_path();
    if (path.empty() || (path.parent_path() != folder_ && !others_.count(path.parent_path())) || blank.empty())
        refused_ = true;
    auto [it, added] = files_.try_emplace(path);
    if (added) it->second.blank = blank;
    if (it->second.blank.size() != blank.size()) refused_ = true;
    return it->second;
}

void RecordBatch::put(const fs::path& path, int32_t record, platform::ConstBytes image,
                      const std::vector<uint8_t>& blank, RecordFileShape shape) {
    StagedFile& file = fileOf(path, blank);
    file.shape = shape;
    if (record < 1 || record > shape.maxRecord || image.size() != blank.size()) {
        refused_ = true;
        return;
    }
    file.records[record].assign(image.begin(), image.end());
}

void RecordBatch::dropTornTail(const fs::path& path, const std::vector<uint8_t>& blank) {
    fileOf(path, blank).wholeRecordsOnly = true;
}

bool RecordBatch::stageFile(FileChangeSet& change, const fs::path& path, const StagedFile& file,
                            const std::string& folder) const {
    const std::string name = path.filename().string();
    const auto L = static_cast<int64_t>(file.blank.size());
    struct stat st {};
    const bool missing = ::stat(path.c_str(), &st) != 0;
    if (!missing && !S_ISREG(st.st_mode)) return false;
    const int64_t length = missing ? 0 : static_cast<int64_t>(st.st_size);
    if (missing) change.setLength(name, 0, folder);

    // The records the open gives the file, then those the writes reach.
    const int32_t whole = static_cast<int32_t>(length / L);
    int32_t end = whole;
    if (file.shape.presize > 0 && platform::recordCountOf(length, file.blank.size()) == 0)
        end = std::max(end, file.shape.presize);
    if (file.shape.minimum > 0 && length < static_cast<int64_t>(file.shape.minimum) * L)
        end = std::max(end, file.shape.minimum);
    if (!file.records.empty()) end = std::max(end, file.records.rbegin()->first);

    // Records on file: written in place, adjoining ones joined into one run by the change set.
    for (const auto& [r, image] : file.records)
        if (r <= whole) change.write(name, static_cast<int64_t>(r - 1) * L, image, folder);
    // Past the last whole record: one run from its end, blank where nothing is staged (over a
    // partial last record, as a direct write's gap filling does).
    if (end > whole) {
        std::vector<uint8_t> tail;
        tail.reserve(static_cast<std::size_t>(end - whole) * file.blank.size());
        for (int32_t r = whole + 1; r <= end; ++r) {
            const auto staged = file.records.find(r);
            const std::vector<uint8_t>& image = staged != file.records.end() ? staged->second : file.blank;
            tail.insert(tail.end(), image.begin(), image.end());
        }
        change.write(name, static_cast<int64_t>(whole) * L, std::move(tail), folder);
    }
    // A torn tail past the last whole record that no run above covered.
    if (file.wholeRecordsOnly && end == whole && length % L != 0) change.setLength(name, static_cast<int64_t>(whole) * L, folder);
    return true;
}

bool RecordBatch::commit() {
    if (refused_) return false;
    if (files_.empty()) return true;
    if (recoverRecordChanges(folder_, journalName_) == Recovery::Failed) return false;
    FileChangeSet change(folder_, journalName_);
    std::map<fs::path, std::string> named;  // each other folder as the change names it
    for (const auto& [folder, journalName] : others_) {
        if (folder == folder_) continue;
        if (recoverFileChanges(folder, journalName) == Recovery::Failed) return false;
        named[folder] = change.alsoIn(folder, journalName);
    }
    for (const auto& [path, file] : files_) {
        const auto other = named.find(path.parent_path());
        if (!stageFile(change, path, file, other == named.end() ? std::string() : other->second)) return false;
    }
    return change.commit();
}

}  // namespace tinctor::engine
