/*
 * Collects record writes and file removals in memory, then hands them to one FileChangeSet so that
 * they land together. Staging calls touch no file: they fill a map from path to staged records,
 * and a bad request only sets a flag that is not cleared again and makes commit return false. The
 * first path staged fixes the batch's folder, and other folders must be announced through alsoIn
 * before their files are staged. Commit settles journals left behind, works out each file's writes
 * from its present length, adds the removals and commits the change.
 */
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
    // Only the first staged path sets the folder. The test on files_ keeps a first path without a
    // parent folder from letting a later one choose it.
    if (folder_.empty() && files_.empty()) folder_ = path.parent_path();
    if (path.empty() || (path.parent_path() != folder_ && !others_.count(path.parent_path())) || blank.empty())
        refused_ = true;
    // A path staged before keeps its entry and its first blank record; a later blank must have the
    // same length. An entry is made even for a refused request, so the caller gets a valid
    // reference.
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
    // A record inside a run put before would be hidden by it.
    const auto after = file.records.upper_bound(record);
    // With a run of records 5 to 9 staged, a put of record 7 finds the entry starting at 5, whose
    // last record 9 is not below 7, and is refused.
    if (after != file.records.begin() && std::prev(after)->first != record && file.lastOf(*std::prev(after)) >= record) {
        refused_ = true;
        return;
    }
    file.records[record].assign(image.begin(), image.end());
}

void RecordBatch::putRun(const fs::path& path, int32_t first, platform::ConstBytes images,
                         const std::vector<uint8_t>& blank, RecordFileShape shape) {
    StagedFile& file = fileOf(path, blank);
    file.shape = shape;
    // The divisor is at least 1 because an empty blank is only turned away in the test below. The
    // count is 64-bit, so adding it to first - 1 cannot overflow.
    const auto count = static_cast<int64_t>(images.size() / std::max<std::size_t>(blank.size(), 1));
    if (blank.empty() || images.empty() || images.size() % blank.size() != 0 || first < 1 ||
        first - 1 + count > shape.maxRecord) {
        refused_ = true;
        return;
    }
    const int32_t last = first + static_cast<int32_t>(count) - 1;
    // Staged entries do not overlap, so the one starting latest at or before `last` also reaches
    // furthest; if it ends before `first`, all earlier ones do too. With record 9 staged, a run 5
    // to 9 is refused.
    const auto after = file.records.upper_bound(last);
    if (after != file.records.begin() && file.lastOf(*std::prev(after)) >= first) {
        refused_ = true;
        return;
    }
    file.records[first].assign(images.begin(), images.end());
}

void RecordBatch::removeFile(const fs::path& path) {
    if (folder_.empty() && files_.empty() && removals_.empty()) folder_ = path.parent_path();
    if (path.empty() || (path.parent_path() != folder_ && !others_.count(path.parent_path()))) refused_ = true;
    removals_.push_back(path);
}

void RecordBatch::dropTornTail(const fs::path& path, const std::vector<uint8_t>& blank) {
    // The flag sits on the same entry as the file's puts, so it may be set before or after them.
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
    // `end` is the record count the file is to have, and it only grows from here. With 40-byte
    // records, a length of 100 gives whole = 2; a minimum of 3 needs 120 bytes, so end becomes 3.
    int32_t end = whole;
    if (file.shape.presize > 0 && platform::recordCountOf(length, file.blank.size()) == 0)
        end = std::max(end, file.shape.presize);
    if (file.shape.minimum > 0 && length < static_cast<int64_t>(file.shape.minimum) * L)
        end = std::max(end, file.shape.minimum);
    if (!file.records.empty()) end = std::max(end, file.lastOf(*file.records.rbegin()));

    // Records on file: written in place, adjoining ones joined into one run by the change set.
    for (const auto& entry : file.records) {
        const int32_t r = entry.first;
        if (r > whole) break;
        // A run that crosses the end of the file is cut here: records 3 to 8 on a file of 5 write
        // 3 to 5 in place, and 6 to 8 go into the tail below.
        const auto onFile = static_cast<std::size_t>(std::min(file.lastOf(entry), whole) - r + 1) * file.blank.size();
        change.write(name, static_cast<int64_t>(r - 1) * L, platform::ConstBytes(entry.second).first(onFile), folder);
    }
    // Past the last whole record: one run from its end, blank where nothing is staged (over a
    // partial last record, as a direct write's gap filling does).
    if (end > whole) {
        std::vector<uint8_t> tail;
        tail.reserve(static_cast<std::size_t>(end - whole) * file.blank.size());
        auto next = file.records.upper_bound(whole);
        if (next != file.records.begin() && file.lastOf(*std::prev(next)) > whole) --next;  // a run across the end
        // Continuing that example with record 10 also staged: r starts at 6 and takes the run from
        // its fourth record, r = 9 gets a blank, and record 10 closes the tail.
        for (int32_t r = whole + 1; r <= end;) {
            if (next != file.records.end() && next->first <= r) {
                // The staged records from r to the end of this entry.
                const auto from = static_cast<std::size_t>(r - next->first) * file.blank.size();
                tail.insert(tail.end(), next->second.begin() + static_cast<long>(from), next->second.end());
                r = file.lastOf(*next) + 1;
                ++next;
                continue;
            }
            tail.insert(tail.end(), file.blank.begin(), file.blank.end());
            ++r;
        }
        change.write(name, static_cast<int64_t>(whole) * L, std::move(tail), folder);
    }
    // A torn tail past the last whole record that no run above covered.
    if (file.wholeRecordsOnly && end == whole && length % L != 0) change.setLength(name, static_cast<int64_t>(whole) * L, folder);
    return true;
}

bool RecordBatch::commit() {
    if (refused_) return false;
    if (files_.empty() && removals_.empty()) return true;
    // The clash is looked for here rather than while staging, so it is found whichever of the two
    // calls came first.
    for (const fs::path& gone : removals_)
        if (files_.count(gone)) return false;
    // Recovery must come before stageFile, which derives its offsets from the length on disk; a
    // journal completed later could change that length.
    if (recoverRecordChanges(folder_, journalName_) == Recovery::Failed) return false;
    FileChangeSet change(folder_, journalName_);
    std::map<fs::path, std::string> named;  // each other folder as the change names it
    for (const auto& [folder, journalName] : others_) {
        // The batch's own folder may also have been given to alsoIn; it was recovered above and is
        // named by an empty string below.
        if (folder == folder_) continue;
        if (recoverFileChanges(folder, journalName) == Recovery::Failed) return false;
        named[folder] = change.alsoIn(folder, journalName);
    }
    for (const auto& [path, file] : files_) {
        const auto other = named.find(path.parent_path());
        if (!stageFile(change, path, file, other == named.end() ? std::string() : other->second)) return false;
    }
    for (const fs::path& gone : removals_) {
        const auto other = named.find(gone.parent_path());
        change.remove(gone.filename().string(), other == named.end() ? std::string() : other->second);
    }
    return change.commit();
}

}  // namespace tinctor::engine
