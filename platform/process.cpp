/*
 * Starts programs that this process never has to reap, and uses /proc and a lock file to tell what
 * is running. A start forks twice: the short-lived child is waited for here, while the grandchild
 * becomes the program. Two pipes carry the grandchild's id and any exec error back, so a start
 * returns only once the outcome is known.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/host_path.h"

namespace tinctor::platform {

bool startDetached(const std::filesystem::path& program) {
    int pid = 0;
    return startDetached(program, pid);
}

bool startDetached(const std::filesystem::path& program, int& pid) { return startDetached(program, {}, pid); }

bool startDetached(const std::filesystem::path& program, const std::string& argument, int& pid) {
    pid = 0;
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) return false;
    std::error_code ec;
    // A folder with search permission passes the X_OK test, so it is turned away here.
    if (std::filesystem::is_directory(program, ec)) return false;
    // The grandchild reports a failed exec through a pipe that closes on success; the child
    // reports the grandchild's id through a second pipe.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    int ids[2];
    if (::pipe2(ids, O_CLOEXEC) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    pid_t child = ::fork();
    if (child < 0) {
        for (int fd : {report[0], report[1], ids[0], ids[1]}) ::close(fd);
        return false;
    }
    if (child == 0) {
        ::setsid();
        // When the child exits, the grandchild is orphaned and adopted by another process, which
        // then reaps it.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
            }
            std::string path = program.string();
            std::string arg = argument;
            // An empty argument puts the closing null one place earlier, so the program gets its
            // path alone.
            char* argv[] = {path.data(), arg.empty() ? nullptr : arg.data(), nullptr};
            ::execv(path.c_str(), argv);
            int err = errno;
            ssize_t ignored = ::write(report[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        if (grandchild > 0) {
            ssize_t ignored = ::write(ids[1], &grandchild, sizeof grandchild);
            (void)ignored;
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    ::close(ids[1]);
    // The parent's write ends had to be closed first, or the reads below would never see end of
    // file. The child exits right after its fork, so this wait is short.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t started = 0;
    ssize_t gotId;
    do {
        gotId = ::read(ids[0], &started, sizeof started);
    } while (gotId < 0 && errno == EINTR);
    ::close(ids[0]);
    // This read blocks until the exec is settled: 0 bytes means success closed the pipe, an errno
    // value means failure.
    int err = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0 && gotId == sizeof started;
    if (ok) pid = static_cast<int>(started);
    return ok;
}

bool isRunning(int pid) {
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // A process that is gone has no stat file, so the read fails.
    if (!std::getline(stat, line)) return false;
    // "pid (name) S ...": the state follows the last ')' since the name may hold anything.
    auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    // In "12 (a) b) S 1" the last ')' is at index 8 and the state at 10.
    char state = line[close + 2];
    return state != 'Z' && state != 'X' && state != 'x';
}

bool claimSingleInstance(const std::string& name) {
    static int heldFd = -1;
    // A second open of the lock file would conflict with the lock already held here, so a repeated
    // call must stop at this point.
    if (heldFd >= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(rootFolder(), ec);
    std::filesystem::path lock = rootFolder() / ("." + name + ".lock");
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // no place for a lock: do not stop the only copy from starting
    // LOCK_NB makes a held lock fail at once instead of waiting for the other copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The descriptor stays open on purpose: closing it would release the lock.
    heldFd = fd;
    return true;
}

}  // namespace tinctor::platform
