#include "platform/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/host_path.h"

namespace tinctor::platform {

bool startDetached(const std::filesystem::path& program) {
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(program, ec)) return false;
    // The grandchild reports a failed exec through a pipe that closes on success.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
            }
            std::string path = program.string();
            char* argv[] = {path.data(), nullptr};
            ::execv(path.c_str(), argv);
            int err = errno;
            ssize_t ignored = ::write(report[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool claimSingleInstance(const std::string& name) {
    static int heldFd = -1;
    if (heldFd >= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(rootFolder(), ec);
    std::filesystem::path lock = rootFolder() / ("." + name + ".lock");
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // no place for a lock: do not stop the only copy from starting
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldFd = fd;
    return true;
}

}  // namespace tinctor::platform
