// The display colour of hue-circle points: which table level a depth uses, where a hue falls
// in the table, what lightness, chroma and hue are passed on, grey points and the text colour.
#include "engine/huecircle/dch_display_colour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/hue_circle_colour.h"
#include "colour/hue_circle_model.h"
#include "tests/engine/huecircle/hue_shift_fixture.h"

namespace tinctor::engine::test {
namespace {

namespace fs = std::filesystem;
using tinctor::testing::HueShiftTest;
using tinctor::testing::ShiftRecord;
using tinctor::testing::shiftFile;
using tinctor::testing::shiftFileBytes;
using tinctor::testing::writeBytes;

float warp(float c) {
    float w = 0;
    colour::WarpChroma(c, w);
    return w;
}

TEST(DepthLevelKnots, NearestEvenLevelWithTiesToTheLower) {
    const struct {
        float value;
        int16_t level;
    } cases[] = {{53, 52}, {51, 50}, {53.4f, 54}, {52.6f, 52}, {13, 12}, {11, 12}, {0, 12},
                 {-40, 12}, {57, 56}, {59, 58}, {100, 58}, {1e30f, 58}, {std::nanf(""), 32}};
    for (const auto& c : cases) EXPECT_EQ(DepthLevelKnots(c.value), c.level) << c.value;
}

TEST_F(HueShiftTest, DepthSnapsToItsTableLevelAndKeepsItsRatio) {
    makeFolder();
    const struct {
        float D;
        int16_t level;
        float depth;
    } cases[] = {
        {53, 52, 53},      {52.5f, 52, 52.5f}, {51, 50, 51},    {59.3f, 58, 59.3f}, {60, 58, 60},
        {58.4f, 58, 58.4f}, {12, 12, 12},      {10.4f, 12, 10.4f}, {6, 12, 6},        {7, 12, 7},
        {5.99f, 32, 32},   {0, 32, 32},        {-3, 32, 32},    {std::nanf(""), 32, 32}, {INFINITY, 32, 32},
    };
    for (const auto& c : cases) {
        const DisplayPoint p = displayPointOf(c.D, 50, 10);
        EXPECT_EQ(p.level, c.level) << c.D;
        EXPECT_EQ(p.depth, c.depth) << c.D;
        EXPECT_FLOAT_EQ(p.ratio, c.depth / c.level) << c.D;
        EXPECT_TRUE(fs::exists(shiftFile(root, c.level))) << c.D;
    }
    // Only the levels named above got files: 53 and 51 did not make 54 or 50's neighbours.
    EXPECT_FALSE(fs::exists(shiftFile(root, 54)));
    EXPECT_FALSE(fs::exists(shiftFile(root, 56)));
}

TEST_F(HueShiftTest, NeutralTablePassesTheDepthOnAsLightnessAtEveryLevel) {
    for (int level = 12; level <= 58; level += 2)
        for (float offset : {-0.4f, 0.0f, 0.3f, 1.0f})
            for (float C : {0.5f, 35.0f, 100.0f}) {
                const float D = level + offset;
                const DisplayPoint p = displayPointOf(D, C, 123.4f);
                EXPECT_FLOAT_EQ(p.lightness, D) << D << " " << C;
                EXPECT_NEAR(p.hue, 123.4f, 1e-4f) << D;
                EXPECT_NEAR(p.chroma, 0.9999f * warp(C), 1e-5f * warp(C)) << D << " " << C;
            }
    // Depths off the tables' ends are shown at their own depth, not at a middle one.
    EXPECT_FLOAT_EQ(displayPointOf(60, 50, 0).lightness, 60);
    EXPECT_FLOAT_EQ(displayPointOf(8, 50, 0).lightness, 8);
}

// A level-32 table whose every field says which record it is: level 10 + i / 10, scale i / 10,
// displayed hue (i - 1) / 2 + 100 (stored as 360 and more from record 521 on, shown less 360).
class HueInterpolationTest : public HueShiftTest {
protected:
    void SetUp() override {
        HueShiftTest::SetUp();
        for (int i = 1; i <= 720; ++i)
            records.push_back({10 + i / 10.0f, i / 10.0f, (i - 1) / 2.0f + 100, (i - 1) / 2.0f});
    }
    void write() { writeBytes(shiftFile(root, 32), shiftFileBytes(records)); }
    std::vector<ShiftRecord> records;
};

TEST_F(HueInterpolationTest, HueFallsBetweenTheRecordsOfItsHalfDegrees) {
    records[101] = {20, 10.2f, 200, 50.5f};  // record 102: a jump of 50 degrees after record 101
    write();
    const struct {
        float H;
        float hue, scale, level;  // as the records give them, worked by hand
    } cases[] = {
        {10.0f, 110, 2.1f, 12.1f},                // record 21 exactly
        {10.1f, 110.1f, 2.12f, 12.12f},           // records 21 and 22 at 0.2
        {0, 100, 0.1f, 10.1f},                    // record 1
        {0.04f, 100, 0.1f, 10.1f},                // 10 H rounds to 0
        // The hue is taken to a tenth of a degree (halves to even), so a hue falls a fifth of a
        // record apart: 359.75 is 359.8, records 720 and 1 at 0.6; 359.7 at 0.4.
        {359.75f, 99.8f, 72 + 0.6f * (0.1f - 72), 82 + 0.6f * (10.1f - 82)},
        {359.7f, 99.7f, 72 + 0.4f * (0.1f - 72), 82 + 0.4f * (10.1f - 82)},
        {360, 100, 0.1f, 10.1f},                  // hue 360 is hue 0
        {259.8f, 359.8f, 52.06f, 62.06f},         // records 520 (359.5) and 521 (360 shown as 0) at 0.6
        {260.0f, 0, 52.1f, 62.1f},                // record 521
        {50.2f, 150, 10.1f + 0.4f * 0.1f, 20.1f + 0.4f * (20 - 20.1f)},  // a step over 5 degrees: no blend
        {-10.0f, 90, 70.1f, 80.1f},               // hue -10 is hue 350: record 701 (450 shown as 90)
    };
    for (const auto& c : cases) {
        const float C = 60;
        const DisplayPoint p = displayPointOf(32, C, c.H);
        EXPECT_FALSE(p.grey);
        EXPECT_NEAR(p.hue, c.hue, 2e-4f) << c.H;
        EXPECT_NEAR(p.chroma, C / 100 * c.scale * warp(C) / C, 1e-5f) << c.H;
        EXPECT_NEAR(p.lightness, 32 + (c.level - 32) * C / 100, 1e-4f) << c.H;
    }
}

TEST_F(HueInterpolationTest, DisplayColourIsTheHueCircleColourOfTheShiftedPoint) {
    write();
    // Hue 10 at depth 33 (level 32, ratio 33/32), chroma 80: record 21.
    float lightness = (32 + (12.1f - 32) * 0.8f) * (33.0f / 32);
    int16_t r = 0, g = 0, b = 0;
    colour::HueCircleColourToRgb(lightness, 0.8f * 2.1f * warp(80) / 80, 110, r, g, b);
    int16_t R = -1, G = -1, B = -1, text = -1;
    DchToRgb(33, 80, 10, R, G, B, text);
    EXPECT_EQ(R, r);
    EXPECT_EQ(G, g);
    EXPECT_EQ(B, b);
}

TEST_F(HueInterpolationTest, GreyBelowChromaOneTenThousandthIgnoresTheTable) {
    write();
    int16_t R = -1, G = -1, B = -1, text = -1;
    DchToRgb(36, 0.00009f, 10, R, G, B, text);
    // Grey at lightness 36: the intensity (60 - 29) / 60 x 710 = 366.8 in equal thirds.
    EXPECT_EQ(R, 122);
    EXPECT_EQ(G, 122);
    EXPECT_EQ(B, 122);
    EXPECT_EQ(text, 15);
    EXPECT_TRUE(fs::exists(shiftFile(root, 36)));  // the table is loaded all the same
    const DisplayPoint p = displayPointOf(36, 0.0001f, 10);
    EXPECT_FALSE(p.grey);
    EXPECT_TRUE(displayPointOf(36, std::nanf(""), 10).grey);
    EXPECT_TRUE(displayPointOf(36, -5, 10).grey);
}

TEST_F(HueShiftTest, TextIsWhiteUpToChannelSum390AndBlackAbove) {
    bool seen390 = false, seen391 = false;
    for (float D = 30; D < 40 && !(seen390 && seen391); D += 0.05f)
        for (float H = 0; H < 360; H += 3) {
            int16_t R = 0, G = 0, B = 0, text = -1;
            DchToRgb(D, 40, H, R, G, B, text);
            const int sum = R + G + B;
            EXPECT_EQ(text, sum <= 390 ? 15 : 0);
            seen390 |= sum == 390;
            seen391 |= sum == 391;
        }
    EXPECT_TRUE(seen390);
    EXPECT_TRUE(seen391);
}

TEST_F(HueShiftTest, ChannelsStayWithin0To255ForAnyInput) {
    makeFolder();
    // A table with extreme but valid entries: levels far above the scale, scale 1000.
    std::vector<ShiftRecord> wild;
    for (int i = 1; i <= 720; ++i) wild.push_back({i % 2 ? 3e38f : 7, i % 3 ? 1000.0f : 0.0f, (i % 7) * 100.0f, 0});
    writeBytes(shiftFile(root, 32), shiftFileBytes(wild));
    const float values[] = {-1e30f, -400, -1, 0, 0.5f, 33, 99.9f, 100, 150, 720, 1e30f, INFINITY, -INFINITY,
                            std::nanf("")};
    for (float D : values)
        for (float C : values)
            for (float H : values) {
                int16_t R = -1, G = -1, B = -1, text = -1;
                DchToRgb(D, C, H, R, G, B, text);
                for (int16_t channel : {R, G, B}) {
                    EXPECT_GE(channel, 0);
                    EXPECT_LE(channel, 255);
                }
                EXPECT_TRUE(text == 0 || text == 15);
            }
}

}  // namespace
}  // namespace tinctor::engine::test
