// The reorder of a material's dyes by insertion as a routine: the new order and the level
// counts against bytes built here from the old files, and every refusal leaving the files byte
// for byte as they were. A reorder killed at random moments: dye_change_kill_test.cpp.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_reorder.h"
#include "tests/engine/dyes/dye_fixture.h"

namespace tinctor::engine::test {
namespace {

constexpr std::size_t H = 348, L = 66;

class DyeReorderTest : public DyeDatabaseTest {
protected:
    void SetUp() override {
        DyeDatabaseTest::SetUp();
        // Twelve dyes: dye d has (d % 5) + 1 levels with a concentration and a curve, and a
        // level 20 with a concentration but no 420 nm point, which is not counted.
        for (int32_t d = 1; d <= 12; ++d) {
            putDye(1, d, "Dye " + std::to_string(d), static_cast<float>(d));
            for (int k = 1; k <= d % 5 + 1; ++k) putLevel(1, d, k, flatCurve(static_cast<float>(10 * d + k)), 0.1f * k);
            colour::Curve noPoint3 = flatCurve(50);
            noPoint3[3] = 0;
            putLevel(1, d, 20, noPoint3, 2.0f);
        }
        oldHeaders = testing::readBytes(vrl("vrla001.dat"));
        oldLevels = testing::readBytes(vrl("vrlb001.dat"));
    }

    // The expected files after moving `picks` to `position`, from the old bytes.
    void expected(const std::vector<int32_t>& picks, int32_t position, std::vector<uint8_t>& headers,
                  std::vector<uint8_t>& levels) const {
        const int32_t n = static_cast<int32_t>(oldHeaders.size() / H);
        std::vector<int32_t> order;
        for (int32_t r = 1; r <= n; ++r) {
            if (r == position) order.insert(order.end(), picks.begin(), picks.end());
            if (std::find(picks.begin(), picks.end(), r) == picks.end()) order.push_back(r);
        }
        headers = oldHeaders;
        levels = oldLevels;
        levels.resize(std::max(levels.size(), static_cast<std::size_t>(n + 1) * 24 * L), 0);
        std::vector<uint8_t> oldWide = levels;
        for (int32_t m = 1; m <= n; ++m) {
            const int32_t d = order[static_cast<std::size_t>(m - 1)];
            std::memcpy(&headers[(m - 1) * H], &oldHeaders[(d - 1) * H], H);
            int16_t count = 0;
            for (int k = 1; k <= 24; ++k) {
                const uint8_t* from = &oldWide[(static_cast<std::size_t>(d) * 24 + k - 1) * L];
                float concentration;
                std::memcpy(&concentration, from + 62, 4);
                const int16_t point3 = static_cast<int16_t>(from[4] | (from[5] << 8));
                if (concentration > 0 && point3 > 0) ++count;
                std::memcpy(&levels[(static_cast<std::size_t>(m) * 24 + k - 1) * L], from, L);
            }
            headers[(m - 1) * H + 334] = static_cast<uint8_t>(count & 0xff);
            headers[(m - 1) * H + 335] = static_cast<uint8_t>((count >> 8) & 0xff);
        }
    }
    void restoreOld() {
        testing::writeBytes(vrl("vrla001.dat"), oldHeaders);
        testing::writeBytes(vrl("vrlb001.dat"), oldLevels);
    }

    std::vector<uint8_t> oldHeaders, oldLevels;
};

TEST_F(DyeReorderTest, PicksSevenAndThreeAtTwoGiveTheNewOrderWithLevelCountsRecounted) {
    ASSERT_EQ(oldHeaders.size(), 420 * H);
    const std::vector<int16_t> slots = {7, 3, 0, 0};
    ASSERT_EQ(ReorderDyesByInsertion(1, slots, 2), ReorderOutcome::Done);
    std::vector<uint8_t> headers, levels;
    expected({7, 3}, 2, headers, levels);
    EXPECT_TRUE(testing::readBytes(vrl("vrla001.dat")) == headers);
    EXPECT_TRUE(testing::readBytes(vrl("vrlb001.dat")) == levels);
    // Read through the access routine: 1, 7, 3, 2, 4, 5, ...; dye 7 has 3 levels, dye 3 has 4.
    const char* names[] = {"Dye 1", "Dye 7", "Dye 3", "Dye 2", "Dye 4", "Dye 5", "Dye 6", "Dye 8"};
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(header(1, m).name, names[m - 1]) << m;
    EXPECT_EQ(header(1, 2).validLevels, 3);
    EXPECT_EQ(header(1, 3).validLevels, 4);
    EXPECT_EQ(header(1, 4).validLevels, 3);
    // The material's files were the only write: no work copy and no side file.
    EXPECT_FALSE(std::filesystem::exists(reorderHeaderWorkPath()));
    EXPECT_FALSE(std::filesystem::exists(reorderLevelWorkPath()));
    EXPECT_FALSE(std::filesystem::exists(vrl("vrla001.dat.new")));
}

TEST_F(DyeReorderTest, EveryOrderIsStoredByteForByteAsBuiltFromTheOldFiles) {
    struct Case {
        std::vector<int16_t> slots;  // in slot order, 0 for an empty slot
        int32_t position;
    };
    const Case cases[] = {
        {{7, 3}, 2},       {{0, 1, 0}, 12},   {{12, 1, 6}, 1}, {{5}, 5},
        {{11, 0, 2}, 420}, {{4, 9, 10}, 13}, {{420, 8}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.slots) + " at " + std::to_string(c.position));
        restoreOld();
        ASSERT_EQ(ReorderDyesByInsertion(1, c.slots, c.position), ReorderOutcome::Done);
        std::vector<int32_t> picks;
        for (int16_t r : c.slots)
            if (r > 0) picks.push_back(r);
        std::vector<uint8_t> headers, levels;
        expected(picks, c.position, headers, levels);
        EXPECT_TRUE(testing::readBytes(vrl("vrla001.dat")) == headers);
        EXPECT_TRUE(testing::readBytes(vrl("vrlb001.dat")) == levels);
    }
}

TEST_F(DyeReorderTest, TheReorderDropsWhatTheEngineKeepsOfTheDyeFiles) {
    // The name index answers for the old order first; after the reorder, for the new one.
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(DyeHeaderFile(FindByName, record, "Dye 7", material));
    ASSERT_EQ(record, 7);
    const uint64_t generation = dyeFileGeneration();
    const std::vector<int16_t> picks = {7};
    ASSERT_EQ(ReorderDyesByInsertion(1, picks, 1), ReorderOutcome::Done);
    EXPECT_GT(dyeFileGeneration(), generation);
    ASSERT_TRUE(DyeHeaderFile(FindByName, record, "Dye 7", material));
    EXPECT_EQ(record, 1);
    ASSERT_TRUE(DyeHeaderFile(FindByName, record, "Dye 1", material));
    EXPECT_EQ(record, 2);
}

TEST_F(DyeReorderTest, EveryRefusalLeavesTheFilesByteIdentical) {
    struct Case {
        const char* what;
        int16_t material;
        std::vector<int16_t> slots;
        int32_t position;
        ReorderOutcome outcome;
    };
    const Case cases[] = {
        {"no pick", 1, {0, 0, 0}, 2, ReorderOutcome::NoPick},
        {"a dye picked twice", 1, {5, 0, 5}, 2, ReorderOutcome::PickedTwice},
        {"position 0", 1, {7, 3}, 0, ReorderOutcome::PositionOutOfRange},
        {"position past the dyes", 1, {7, 3}, 421, ReorderOutcome::PositionOutOfRange},
        {"a pick past the dyes", 1, {421}, 2, ReorderOutcome::PickOutOfRange},
        {"no material", 0, {7}, 2, ReorderOutcome::MaterialOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReorderDyesByInsertion(c.material, c.slots, c.position), c.outcome);
        EXPECT_TRUE(testing::readBytes(vrl("vrla001.dat")) == oldHeaders);
        EXPECT_TRUE(testing::readBytes(vrl("vrlb001.dat")) == oldLevels);
        EXPECT_FALSE(std::filesystem::exists(reorderHeaderWorkPath()));
    }
}

}  // namespace
}  // namespace tinctor::engine::test
