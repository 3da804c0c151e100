#include "tests/support/temp_root.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace tinctor::testing {

TempRoot::TempRoot() {
    if (const char* old = std::getenv("TINCTOR_ROOT")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tinctor-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    ::setenv("TINCTOR_ROOT", path_.c_str(), 1);
}

TempRoot::~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (hadPrevious_)
        ::setenv("TINCTOR_ROOT", previous_.c_str(), 1);
    else
        ::unsetenv("TINCTOR_ROOT");
}

std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Compiled into this one file, so that the other test sources do not depend on where the
// checkout lies (their objects are then shared by a compiler cache across checkouts).
std::filesystem::path sourceDataDir() { return std::filesystem::path(TINCTOR_SOURCE_DIR) / "data"; }

}  // namespace tinctor::testing
