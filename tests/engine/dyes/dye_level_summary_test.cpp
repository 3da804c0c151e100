// The working copy's clearing (level mode 7), the direct count of named dyes, and the level
// summary formed from records in memory against the summary of the whole material on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;

colour::Curve dip(int at, float depth) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = i == at ? 80.0f - depth : 80.0f - static_cast<float>(i % 5);
    return c;
}

class LevelSummaryTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        shared().reset();
        dyeDatabase().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().CurrentMaterial = 1;
        fs::create_directories(dyeHeaderPath(1).parent_path());
    }
    void putLevel(int16_t material, int32_t record, const colour::Curve& curve, float c) {
        colour::Curve copy = curve;
        ASSERT_TRUE(DyeLevelFile(WriteRecord, record, copy, c, material));
    }
    void putName(int16_t material, int32_t r, const std::string& name) {
        dyeDatabase().DyeHeaderBuffer.clear();
        dyeDatabase().DyeHeaderBuffer.name = name;
        ASSERT_TRUE(DyeHeaderFile(WriteRecord, r, "", material));
    }
};

TEST_F(LevelSummaryTest, ModeSevenEmptiesTheTwentyFourWorkingRecordsOnly) {
    for (int32_t r : {1, 12, 24, 25, 48}) putLevel(1, r, dip(9, 30), 2.5f);
    int32_t record = 777;  // whatever record is given
    colour::Curve unused;
    float c = 0;
    int16_t material = 1;
    ASSERT_TRUE(DyeLevelFile(ClearWorkingLevels, record, unused, c, material));
    const std::vector<uint8_t> file = testing::readBytes(dyeLevelPath(1));
    ASSERT_EQ(file.size(), 10080u * 66);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 24 * 66), std::vector<uint8_t>(24 * 66, 0));
    // Record 25 (dye 1, level 1) keeps its curve: 420 nm is 80 - 3 = 77 %, 7700 hundredths.
    EXPECT_EQ(file[24 * 66 + 4] | file[24 * 66 + 5] << 8, 7700);
    EXPECT_EQ(file[47 * 66 + 4] | file[47 * 66 + 5] << 8, 7700);
}

TEST_F(LevelSummaryTest, DirectCountOfNamedDyes) {
    const fs::path path = dyeHeaderPath(4);
    // A missing file counts 0 and is not created.
    EXPECT_EQ(countNamedDyes(path), 0);
    EXPECT_FALSE(fs::exists(path));
    std::vector<uint8_t> file(348 * 5, ' ');
    std::memcpy(&file[0 * 348 + 98], "Alpha", 5);
    std::memcpy(&file[3 * 348 + 98], "  Beta", 6);
    std::memcpy(&file[4 * 348 + 137], "z", 1);  // the name's last character
    file[2 * 348 + 98] = 0;                     // a NUL alone is no name
    testing::writeBytes(path, file);
    EXPECT_EQ(countNamedDyes(path), 3);
    // A partial last record is no record; the file is read as it is, not pre-sized.
    file.resize(file.size() + 200, 'Q');
    testing::writeBytes(path, file);
    EXPECT_EQ(countNamedDyes(path), 3);
    EXPECT_EQ(fs::file_size(path), 348u * 5 + 200);
}

TEST_F(LevelSummaryTest, SummaryFromRecordsInMemoryEqualsTheMaterialSummaryOnDisk) {
    // Dye 7: levels 1, 2, 4, 5 valid (level 3 without concentration, 6 without curve).
    std::array<DyeLevelRecord, LevelsPerDye> levels{};
    const int points[] = {4, 6, 8, 10, 12, 14};
    for (int k = 1; k <= 6; ++k) {
        levels[k - 1].reflectance = dip(points[k - 1], 10.0f * k);
        levels[k - 1].concentration = k == 3 ? 0.0f : 0.5f * k;
    }
    levels[5].reflectance[3] = 0;
    putName(1, 7, "Summarised");
    for (int k = 1; k <= 6; ++k) putLevel(1, 7 * 24 + k, levels[k - 1].reflectance, levels[k - 1].concentration);

    DyeHeaderRecord fromMemory;
    summariseLevels(fromMemory, levels, 7);
    EXPECT_EQ(fromMemory.validLevels, 4);
    EXPECT_EQ(fromMemory.threeQuarterRecord, 7 * 24 + 4);  // 0.75 x 4 = 3rd valid level = level 4
    EXPECT_EQ(fromMemory.huePoint, 6);                      // level 4 \ 2 = 2 dips at point 6
    EXPECT_EQ(fromMemory.levelSummary[2], 60.0f);
    EXPECT_EQ(fromMemory.levelSummary[3], 0.0f);

    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(DyeHeaderFile(RecomputeSummaries, record, "", material));
    record = 7;
    ASSERT_TRUE(DyeHeaderFile(ReadRecord, record, "", material));
    const DyeHeaderRecord& onDisk = dyeDatabase().DyeHeaderBuffer;
    EXPECT_EQ(onDisk.validLevels, fromMemory.validLevels);
    EXPECT_EQ(onDisk.threeQuarterRecord, fromMemory.threeQuarterRecord);
    EXPECT_EQ(onDisk.huePoint, fromMemory.huePoint);
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(onDisk.levelSummary[k], fromMemory.levelSummary[k]) << k;

    // A second run finds nothing to change and leaves the file's bytes as they are.
    const std::vector<uint8_t> before = testing::readBytes(dyeHeaderPath(1));
    record = 0;
    ASSERT_TRUE(DyeHeaderFile(RecomputeSummaries, record, "", material));
    EXPECT_EQ(testing::readBytes(dyeHeaderPath(1)), before);
}

TEST_F(LevelSummaryTest, TheLastDyesLevelsBeyondThePresizedFileAreSummarised) {
    putName(1, 420, "Last");
    putLevel(1, 420 * 24 + 24, dip(20, 40), 3);
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(DyeHeaderFile(RecomputeSummaries, record, "", material));
    record = 420;
    ASSERT_TRUE(DyeHeaderFile(ReadRecord, record, "", material));
    EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.validLevels, 1);
    EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.levelSummary[24], 40.0f);
}

}  // namespace
}  // namespace tinctor::engine
