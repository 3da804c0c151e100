#pragma once
// An advisory whole-file lock shared by the system and the programs beside it (the measuring
// program): a writer holds it exclusively while it appends, readers hold it shared, so that
// nobody sees or makes a half-done change. The lock is released when the object goes away.
#include <filesystem>

namespace tinctor::platform {

class FileLock {
public:
    enum class Kind { Shared, Exclusive };

    // Locks `path`, trying for up to `waitMs` milliseconds (0: one try). A missing file is
    // not created; the lock is then not held.
    FileLock(const std::filesystem::path& path, Kind kind, int waitMs = 0);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace tinctor::platform
