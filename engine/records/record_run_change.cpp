#include "engine/records/record_run_change.h"

namespace tinctor::engine {

namespace fs = std::filesystem;

std::string RecordRunChange::nameIn(const fs::path& path) {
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
        if (made_.insert(name).second) set_.setLength(name, 0);
        length = 0;
    }
    const auto L = static_cast<int64_t>(blank.size());
    const int64_t offset = static_cast<int64_t>(first - 1) * L;
    const int64_t wholeEnd = length / L * L;
    if (offset == 0 || offset <= wholeEnd) {
        set_.write(name, offset, records);
        return;
    }
    // As RecordFile::writeRun: a partial tail is overwritten by the gap's blank records.
    for (int64_t at = wholeEnd; at + L <= offset; at += L) set_.write(name, at, blank);
    set_.write(name, wholeEnd + (offset - wholeEnd) / L * L, records);
}

void RecordRunChange::replace(const fs::path& path, platform::ConstBytes bytes) {
    const std::string name = nameIn(path);
    made_.insert(name);
    set_.setLength(name, 0);
    set_.write(name, 0, bytes);
}

bool RecordRunChange::commit() { return !outside_ && set_.commit(); }

}  // namespace tinctor::engine
