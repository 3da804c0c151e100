#pragma once
// What every fuzz target needs around its reader: a data root of its own when none is set
// (never a user's), and the bytes of a file after the reader had it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tinctor::fuzz {

// A data root of the target's own when none is given: on the memory file system when there is
// one (file calls there cost least), else under /tmp.
inline void useTemporaryRootWhenUnset() {
    if (std::getenv("TINCTOR_ROOT")) return;
    char inMemory[] = "/dev/shm/tinctor-fuzz-XXXXXX";
    char onDisk[] = "/tmp/tinctor-fuzz-XXXXXX";
    if (::mkdtemp(inMemory)) ::setenv("TINCTOR_ROOT", inMemory, 1);
    else if (::mkdtemp(onDisk)) ::setenv("TINCTOR_ROOT", onDisk, 1);
}

// One read of the whole file with plain system calls (a stream allocates and fills a buffer
// of its own on every open, which under the sanitizers costs more than most readers).
template <class Container>
inline Container wholeFile(const std::filesystem::path& file) {
    Container bytes;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, reinterpret_cast<char*>(bytes.data()) + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

// Whether the file holds at least `head.size()` bytes and begins with them: one read of that
// many bytes, however long the file is.
inline bool fileBeginsWith(const std::filesystem::path& file, const uint8_t* head, std::size_t size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<uint8_t> begin(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, begin.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return done == size && std::equal(begin.begin(), begin.end(), head);
}

// Makes `file` hold exactly the given bytes (created when missing), with plain system calls.
inline bool replaceFile(const std::filesystem::path& file, const uint8_t* data, std::size_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return ::close(fd) == 0 && done == size;
}

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
    return wholeFile<std::vector<uint8_t>>(file);
}

inline std::string fileText(const std::filesystem::path& file) { return wholeFile<std::string>(file); }

}  // namespace tinctor::fuzz
