#pragma once
// A fresh data root for one test: TINCTOR_ROOT points at a new temporary folder, removed
// again when the test ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tinctor::testing {

class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// Test fixture with a fresh data root.
class WithTempRoot : public ::testing::Test {
protected:
    TempRoot root;
};

// The project's shipped source data (caption texts, demo material).
std::filesystem::path sourceDataDir();

std::vector<uint8_t> readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace tinctor::testing
