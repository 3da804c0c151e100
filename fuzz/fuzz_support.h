#pragma once
// What every fuzz target needs around its reader: a data root of its own when none is set
// (never a user's), and the bytes of a file after the reader had it.
#include <stdlib.h>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tinctor::fuzz {

inline void useTemporaryRootWhenUnset() {
    if (std::getenv("TINCTOR_ROOT")) return;
    char folder[] = "/tmp/tinctor-fuzz-XXXXXX";
    if (::mkdtemp(folder)) ::setenv("TINCTOR_ROOT", folder, 1);
}

// One read of the whole file (a byte-by-byte stream copy costs more than most readers).
template <class Container>
inline Container wholeFile(const std::filesystem::path& file) {
    Container bytes;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return bytes;
    const std::streamoff length = in.tellg();
    if (length <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(length));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Whether the file holds at least `head.size()` bytes and begins with them: one read of that
// many bytes, however long the file is.
inline bool fileBeginsWith(const std::filesystem::path& file, const uint8_t* head, std::size_t size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> begin(size);
    in.read(reinterpret_cast<char*>(begin.data()), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size && std::equal(begin.begin(), begin.end(), head);
}

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
    return wholeFile<std::vector<uint8_t>>(file);
}

inline std::string fileText(const std::filesystem::path& file) { return wholeFile<std::string>(file); }

}  // namespace tinctor::fuzz
