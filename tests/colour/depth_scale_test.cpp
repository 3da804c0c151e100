/*
 * Checks the depth scale from its file up to the level lookup: the 666-byte records, the K/S and
 * concentration ladders built from one of them, and the level and concentration found for a
 * reflectance. The record buffer and both ladders live in one shared state object, so the fixture
 * resets it before each test. A ladder test first stores a record, then builds the ladders from
 * that record's number, and only then compares them or asks for a level.
 */
#include "colour/depth_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/host_path.h"
#include "platform/le_codec.h"
#include "tests/support/temp_root.h"

namespace tinctor::colour {
namespace {

using testing::readBytes;
using testing::writeBytes;

class DepthScaleTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        depthScale().reset();
        platform::makeFolders("D:\\DOZI\\ADMSZQ\\KS");
    }
    // The expected bytes of an empty record: blanks for text, zeros for numbers. The name takes
    // bytes 0 to 49, two runs of 72 four-byte values start at 50 (measured) and 338 (working),
    // three parameters take 626 to 635, and the last 30 bytes are text again.
    static std::vector<uint8_t> blankRecord() {
        std::vector<uint8_t> r(666, 0);
        std::fill(r.begin(), r.begin() + 50, ' ');
        std::fill(r.begin() + 636, r.end(), ' ');
        return r;
    }
    // A scale whose working reflectance of step i is 5 + i %, s = 8 and q = 0.5.
    void storeLadder(int32_t n) {
        auto& r = depthScale().DepthScaleRecord;
        r.clear();
        r.name = "ladder";
        for (int i = 1; i <= 72; ++i) r.working[i] = 5.0f + static_cast<float>(i);
        r.point = 16;
        r.firstStep = 8;
        r.ratio = 0.5f;
        // Mode 2 writes the buffer to record n. The helper returns void because the ASSERT macros
        // need that.
        ASSERT_TRUE(DepthScaleFile(2, n));
    }
    // Kubelka-Munk K/S of a reflectance in percent: (1 - R)^2 / 2R with R as a fraction, so 50 %
    // gives 0.25 / 1 = 0.25.
    static double ks(double percent) { return (1 - percent / 100) * (1 - percent / 100) / (2 * percent / 100); }
};

TEST_F(DepthScaleTest, NewFileIs81BlankRecords) {
    int32_t n = 0;
    // Mode 0 reports the record count through n, and here also creates the missing file.
    ASSERT_TRUE(DepthScaleFile(0, n));
    EXPECT_EQ(n, 81);
    auto bytes = readBytes(depthScalePath());
    ASSERT_EQ(bytes.size(), 81u * 666);
    const auto blank = blankRecord();
    for (std::size_t r : {0u, 40u, 80u})
        EXPECT_TRUE(std::equal(blank.begin(), blank.end(), bytes.begin() + static_cast<long>(r * 666))) << r;
}

TEST_F(DepthScaleTest, FieldsAtTheirOffsetsAndTheBufferSurvivesTheFirstWrite) {
    storeLadder(5);  // the file did not exist: padding is blank, record 5 is the buffer
    auto bytes = readBytes(depthScalePath());
    ASSERT_EQ(bytes.size(), 81u * 666);
    // Records count from 1, so record 5 starts after four others, at byte 2664.
    const std::size_t at = 4 * 666;
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 7), "ladder ");
    // Value i lies 4 (i - 1) bytes into its run, so value 3 is at + 8; the ladder gave it 5 + 3 =
    // 8.
    EXPECT_EQ(platform::getF32(bytes, at + 338 + 8), 8.0f);    // working value 3
    EXPECT_EQ(platform::getF32(bytes, at + 50 + 8), 0.0f);     // measured value 3
    EXPECT_EQ(platform::getI16(bytes, at + 626), 16);
    EXPECT_EQ(platform::getF32(bytes, at + 628), 8.0f);
    EXPECT_EQ(platform::getF32(bytes, at + 632), 0.5f);
    EXPECT_EQ(bytes[at + 636], ' ');
    const auto blank = blankRecord();
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), bytes.begin()));
}

TEST_F(DepthScaleTest, ShortFileIsBroughtTo81KeepingItsRecords) {
    std::vector<uint8_t> three;
    for (int r = 0; r < 3; ++r) {
        auto rec = blankRecord();
        rec[0] = static_cast<uint8_t>('A' + r);
        three.insert(three.end(), rec.begin(), rec.end());
    }
    writeBytes(depthScalePath(), three);
    int32_t n = 2;
    ASSERT_TRUE(DepthScaleFile(1, n));
    EXPECT_EQ(depthScale().DepthScaleRecord.name, "B");
    auto bytes = readBytes(depthScalePath());
    ASSERT_EQ(bytes.size(), 81u * 666);
    EXPECT_TRUE(std::equal(three.begin(), three.end(), bytes.begin()));
}

TEST_F(DepthScaleTest, ReadPastTheEndIsBlank) {
    std::vector<uint8_t> sixty;
    for (int r = 0; r < 60; ++r) {
        auto rec = blankRecord();
        rec[0] = 'X';
        sixty.insert(sixty.end(), rec.begin(), rec.end());
    }
    writeBytes(depthScalePath(), sixty);  // 60 records: kept at 60
    auto& r = depthScale().DepthScaleRecord;
    // The stale values show that reading record 70 of 60 clears the buffer instead of leaving it
    // alone, while the call still returns true.
    r.name = "stale";
    r.working[60] = 7;
    r.text20 = "stale";
    int32_t n = 70;
    ASSERT_TRUE(DepthScaleFile(1, n));
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.working[60], 0.0f);
    EXPECT_EQ(r.text20, "");
    n = 0;
    DepthScaleFile(0, n);
    EXPECT_EQ(n, 60);
}

TEST_F(DepthScaleTest, LaddersFromTheWorkingValues) {
    storeLadder(3);
    BuildDepthScale(3);
    const auto& d = depthScale();
    EXPECT_FLOAT_EQ(d.DepthScaleKs[1], 0.94f * 0.94f / 0.12f);  // 6 %
    EXPECT_FLOAT_EQ(d.DepthScaleKs[72], static_cast<float>(ks(77)));
    // Steps 0 and 73 have no working value of their own: step 0 doubles the K/S of step 1 and step
    // 73 halves that of step 72.
    EXPECT_FLOAT_EQ(d.DepthScaleKs[0], 2 * d.DepthScaleKs[1]);
    EXPECT_FLOAT_EQ(d.DepthScaleKs[73], d.DepthScaleKs[72] / 2);
    EXPECT_EQ(d.DepthScaleKs[74], 0.0f);
    // Step i has the concentration s q^(i - 1), so step 4 gets 8 x 0.5^3 = 1.
    EXPECT_EQ(d.DepthScaleConcentrations[1], 8.0f);
    EXPECT_EQ(d.DepthScaleConcentrations[4], 1.0f);
    EXPECT_EQ(d.DepthScaleConcentrations[0], 16.0f);
    EXPECT_EQ(d.DepthScaleConcentrations[73], d.DepthScaleConcentrations[72] / 2);

    // A record without working value 3 leaves both ladders as they were.
    const auto before = d.DepthScaleKs;
    BuildDepthScale(9);
    EXPECT_EQ(d.DepthScaleKs, before);
}

TEST_F(DepthScaleTest, AFileThatCannotBeReadBuildsNothingFromTheBufferLeftOver) {
    storeLadder(1);
    ASSERT_TRUE(BuildDepthScale(1));
    // A copy, so the comparisons below show whether a refused build touched the shared ladder.
    const auto ladder = depthScale().DepthScaleKs;
    // The buffer still holds a usable record; neither record 0 nor an unreadable file may use it.
    depthScale().DepthScaleRecord.working[1] = 1;
    EXPECT_FALSE(BuildDepthScale(0));
    EXPECT_EQ(depthScale().DepthScaleKs, ladder);
    std::filesystem::remove(depthScalePath());
    std::filesystem::create_directory(depthScalePath());  // a folder where the file belongs
    EXPECT_FALSE(BuildDepthScale(1));
    EXPECT_EQ(depthScale().DepthScaleKs, ladder);
}

TEST_F(DepthScaleTest, DepthLevelAlongTheLadder) {
    storeLadder(1);
    BuildDepthScale(1);
    const auto& d = depthScale();
    struct Case {
        float reflectance;
        float level;
        float concentration;  // x 10
    };
    // On a step the level is 59 minus the step number. A reflectance of 2 % has K/S 0.98^2 / 0.04
    // = 24.01, above the 14.73 of step 0, and gets that step's level and concentration. Past step
    // 50 the level is 10, although step 50 itself has level 9.
    const Case cases[] = {
        {2, 59, 160},                                    // above step 0
        {6, 58, 80},                                     // exactly step 1
        {55, 9, 10 * d.DepthScaleConcentrations[50]},    // exactly step 50
        {56, 10, 10 * d.DepthScaleConcentrations[50]},   // below step 50
    };
    for (const Case& c : cases) {
        float concentration = -1, level = -1;
        DepthLevel(c.reflectance, concentration, level);
        EXPECT_FLOAT_EQ(level, c.level) << c.reflectance;
        EXPECT_FLOAT_EQ(concentration, c.concentration) << c.reflectance;
    }
    // Half way in K/S between steps 10 and 11: level 48.5, concentration half way.
    const double k = (ks(15) + ks(16)) / 2;
    // The K/S formula solved for R, which turns the midpoint k back into a reflectance in percent.
    const double r = 100 * (1 + k - std::sqrt(k * k + 2 * k));
    float concentration = -1, level = -1;
    DepthLevel(static_cast<float>(r), concentration, level);
    EXPECT_NEAR(level, 48.5, 1e-3);
    // Steps 11 and 10 have concentrations 0.0078125 and 0.015625; their mean times 10 is
    // 0.1171875.
    EXPECT_NEAR(concentration, 10 * (8 * std::pow(0.5, 10) + 8 * std::pow(0.5, 9)) / 2, 1e-5);

    // Reflectances with no usable K/S must leave both outputs as the caller set them.
    for (float bad : {0.0f, -5.0f, NAN}) {
        concentration = -1;
        level = -1;
        DepthLevel(bad, concentration, level);
        EXPECT_EQ(level, -1.0f);
        EXPECT_EQ(concentration, -1.0f);
    }
}

}  // namespace
}  // namespace tinctor::colour
