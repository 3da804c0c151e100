#pragma once
// What every fuzz target needs around its reader: a data root of its own when none is set
// (never a user's), and the bytes of a file after the reader had it.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tinctor::fuzz {

inline void useTemporaryRootWhenUnset() {
    if (std::getenv("TINCTOR_ROOT")) return;
    char folder[] = "/tmp/tinctor-fuzz-XXXXXX";
    if (::mkdtemp(folder)) ::setenv("TINCTOR_ROOT", folder, 1);
}

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tinctor::fuzz
