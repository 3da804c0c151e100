#pragma once
// A floor's disk reads and writes: plain system calls into a buffer the floor keeps, on paths
// known in advance (one open, one read or write of the whole range, one close).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tinctor::bench {

// The whole file into `into` (resized to the file's length); false when it cannot be read.
inline bool readWhole(const std::filesystem::path& path, std::vector<uint8_t>& into) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        into.resize(static_cast<std::size_t>(st.st_size));
        ok = ::pread(fd, into.data(), into.size(), 0) == static_cast<ssize_t>(into.size());
    }
    ::close(fd);
    return ok;
}

// `length` bytes at `offset` of an open file into `into`.
inline bool readAt(int fd, uint8_t* into, std::size_t length, std::size_t offset) {
    return ::pread(fd, into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
}

// `bytes` as the whole file.
inline bool writeWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

}  // namespace tinctor::bench
