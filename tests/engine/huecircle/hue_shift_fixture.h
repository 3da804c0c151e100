#pragma once
// A data root with or without the hue-shift folder, and hue-shift files written byte by byte
// (16-byte records of four little-endian singles), independently of the record codec.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/huecircle/hue_shift_table.h"
#include "tests/support/temp_root.h"

namespace tinctor::testing {

struct ShiftRecord {
    float level, scale, hue, recordHue;
};

inline void putSingle(std::vector<uint8_t>& bytes, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

inline std::vector<uint8_t> shiftFileBytes(const std::vector<ShiftRecord>& records) {
    std::vector<uint8_t> bytes;
    for (const auto& r : records) {
        putSingle(bytes, r.level);
        putSingle(bytes, r.scale);
        putSingle(bytes, r.hue);
        putSingle(bytes, r.recordHue);
    }
    return bytes;
}

inline float singleAt(const std::vector<uint8_t>& b, std::size_t at) {
    uint32_t u = static_cast<uint32_t>(b.at(at)) | (static_cast<uint32_t>(b.at(at + 1)) << 8) |
                 (static_cast<uint32_t>(b.at(at + 2)) << 16) | (static_cast<uint32_t>(b.at(at + 3)) << 24);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// The host folder of D:\WUDA7120 and a level's file in it.
inline std::filesystem::path shiftFolder(const TempRoot& root) { return root.path() / "d" / "wuda7120"; }
inline std::filesystem::path shiftFile(const TempRoot& root, int level) {
    return shiftFolder(root) / ("hzh" + std::to_string(level) + ".dat");
}

// Sets a file's time an hour back, as a file that has not changed for a while.
inline void settle(const std::filesystem::path& file) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// A fresh data root and fresh hue-shift tables for each test.
class HueShiftTest : public ::testing::Test {
protected:
    void SetUp() override { engine::hueShiftTables().reset(); }
    void TearDown() override { engine::hueShiftTables().reset(); }
    void makeFolder() { std::filesystem::create_directories(shiftFolder(root)); }
    TempRoot root;
};

}  // namespace tinctor::testing
