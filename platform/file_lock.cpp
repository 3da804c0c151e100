/*
 * Takes a flock on an existing file by trying repeatedly without blocking until the wait runs out;
 * failure is not thrown, so callers must ask held().
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace tinctor::platform {

FileLock::FileLock(const std::filesystem::path& path, Kind kind, int waitMs) {
    if (path.empty()) return;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    const int how = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd_, how) == 0) {
            held_ = true;
            return;
        }
        // Only a lock held elsewhere or an interrupting signal is worth another try.
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        // Checked after the attempt, so a wait of 0 still gets one.
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace tinctor::platform
