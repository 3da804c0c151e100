#pragma once
// The factor set editor, the dilution-series window and the K/S ladder page on a fresh data
// root: every program-wide module reset (the depth scale too), the folder of the K/S files
// made, and the files read back as bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/depth_scale.h"
#include "engine/records/settings_store.h"
#include "platform/host_path.h"
#include "tests/dyedata/dyedata_fixture.h"
#include "tests/support/window_modules.h"

namespace tinctor::dyedata::test {

using tinctor::testing::click;
using tinctor::testing::readBytes;

class KsTablesTest : public DyedataTest {
protected:
    void SetUp() override {
        DyedataTest::SetUp();
        testing::resetWindowModules();
        colour::depthScale().reset();
        ASSERT_TRUE(platform::makeFolders(engine::KsFolder));
    }
    void TearDown() override {
        colour::depthScale().reset();
        testing::resetWindowModules();
        DyedataTest::TearDown();
    }
};

// Record `n` (from 1) of a file of `size`-byte records, as text.
inline std::string recordText(const std::vector<uint8_t>& bytes, int n, std::size_t size = 20) {
    const std::size_t at = static_cast<std::size_t>(n - 1) * size;
    if (bytes.size() < at + size) return "<missing>";
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
}

inline float f32At(const std::vector<uint8_t>& bytes, std::size_t at) {
    uint32_t bits = 0;
    for (int k = 3; k >= 0; --k) bits = (bits << 8) | bytes.at(at + static_cast<std::size_t>(k));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline int16_t i16At(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

}  // namespace tinctor::dyedata::test
