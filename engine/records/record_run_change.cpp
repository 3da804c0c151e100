/*
 * Stages record runs and whole-file rewrites under bare file names in one change set, and nothing
 * is committed until commit(). Each staging call first checks its path through nameIn(). A path
 * outside the folder or an impossible run sets outside_, which is never cleared, so one bad call
 * makes commit() refuse the whole change.
 */
#include "engine/records/record_run_change.h"

#include "platform/record_run_placement.h"

namespace tinctor::engine {

namespace fs = std::filesystem;

std::string RecordRunChange::nameIn(const fs::path& path) {
    // Paths are compared as spelled: the same folder written another way counts as outside.
    if (folder_.empty()) folder_ = set_.folder();
    // One journal serves one folder: a file elsewhere makes the change refused.
    if (path.empty() || path.parent_path() != folder_) outside_ = true;
    return path.filename().string();
}

void RecordRunChange::writeRun(const fs::path& path, int64_t length, int32_t first, platform::ConstBytes records,
                               platform::ConstBytes blank) {
    const std::string name = nameIn(path);
    if (first < 1 || records.empty() || blank.empty()) {
        outside_ = true;  // no such run is ever asked for: refused rather than guessed at
        return;
    }
    if (length < 0) {
        // Only the first run into a missing file stages the emptying; later runs must not discard
        // it.
        if (made_.insert(name).second) set_.setLength(name, 0);
        length = 0;
    }
    const auto L = static_cast<int64_t>(blank.size());
    // With 20-byte records, a 40-byte file and first = 5, blanks go to bytes 40 and 60, the run to
    // 80.
    const platform::RecordRunPlacement at = platform::placeRecordRun(length, first, L);
    for (int64_t k = 0; k < at.gapRecords; ++k) set_.write(name, at.gapStart + k * L, blank);
    set_.write(name, at.runAt, records);
}

void RecordRunChange::replace(const fs::path& path, platform::ConstBytes bytes) {
    const std::string name = nameIn(path);
    made_.insert(name);
    set_.setLength(name, 0);
    set_.write(name, 0, bytes);
}

void RecordRunChange::replace(const fs::path& path, std::vector<uint8_t>&& bytes) {
    const std::string name = nameIn(path);
    made_.insert(name);
    set_.setLength(name, 0);
    set_.write(name, 0, std::move(bytes));
}

bool RecordRunChange::commit() { return !outside_ && set_.commit(); }

}  // namespace tinctor::engine
