// The shot-target pattern: the offsets that first exceed the radius (the chromatic term is
// 0.42 x the chroma distance, the depth term 1.3 x the depth distance, so for radius 0.3 the
// chroma offset is the first 0.001 step beyond 0.3 / 0.42 = 0.7143 and the depth offset the
// first 0.002 step beyond 0.3 / 1.3 = 0.2308), the entries in list order, and the target sums.
#include <gtest/gtest.h>

#include "engine/huecircle/shot_pattern.h"
#include "platform/format_pattern.h"

namespace tinctor::engine {
namespace {

const ShotLayerNames names{"Deeper", "Same depth", "Lighter"};

std::string shown(float v) { return platform::formatPattern(v, "#0.000"); }

TEST(ShotPattern, OffsetsOfTheListedRadii) {
    struct Case {
        float radius;
        const char *chroma, *depth, *inner;
    } cases[] = {
        {0.3f, "0.715", "0.232", "0.472"},
        {0.1f, "0.239", "0.078", "0.158"},
        {0.8f, "1.905", "0.616", "1.257"},
    };
    for (const Case& c : cases) {
        const ShotPattern p = buildShotPattern(c.radius, {0, 0, 6, 0}, names);
        EXPECT_EQ(shown(p.ShotChromaOffset), c.chroma) << c.radius;
        EXPECT_EQ(shown(p.ShotDepthOffset), c.depth) << c.radius;
        EXPECT_EQ(shown(p.ShotInnerOffset), c.inner) << c.radius;
        // Each offset alone reaches beyond the radius; one step less does not.
        EXPECT_GT(0.42f * p.ShotChromaOffset, c.radius);
        EXPECT_LE(0.42f * (p.ShotChromaOffset - 0.001f), c.radius + 1e-6f);
        EXPECT_GT(1.3f * p.ShotDepthOffset, c.radius);
        EXPECT_LE(1.3f * (p.ShotDepthOffset - 0.002f), c.radius + 1e-6f);
    }
}

TEST(ShotPattern, TheMiddleRingAloneAndItsDefaultOfSix) {
    for (int16_t middle : {int16_t{6}, int16_t{0}}) {
        const ShotPattern p = buildShotPattern(0.3f, {0, 0, middle, 0}, names);
        ASSERT_EQ(p.ShotList.size(), 6u) << middle;
        for (int i = 0; i < 6; ++i) {
            const ShotEntry& e = p.ShotList[size_t(i)];
            EXPECT_EQ(e.label, "Same depth No. " + std::to_string(i + 1));
            EXPECT_EQ(e.depth, 32.0f);
            EXPECT_EQ(e.chromaOffset, p.ShotChromaOffset);
            EXPECT_FLOAT_EQ(e.direction, 60.0f * float(i));
        }
    }
    const ShotPattern four = buildShotPattern(0.3f, {0, 0, 4, 0}, names);
    ASSERT_EQ(four.ShotList.size(), 4u);
    EXPECT_FLOAT_EQ(four.ShotList[3].direction, 270.0f);
    const ShotPattern five = buildShotPattern(0.3f, {0, 0, 5, 0}, names);
    ASSERT_EQ(five.ShotList.size(), 5u);
    EXPECT_FLOAT_EQ(five.ShotList[1].direction, 72.0f);
}

TEST(ShotPattern, FourteenShotsInTheirOrder) {
    const ShotPattern p = buildShotPattern(0.3f, {0, 4, 6, 4}, names);
    ASSERT_EQ(p.ShotList.size(), 14u);
    const float up = 32.0f + p.ShotDepthOffset, down = 32.0f - p.ShotDepthOffset;
    struct Want {
        const char* label;
        float depth, offset, direction;
    } want[] = {
        {"Deeper No. 0", up, 0, 0},
        {"Deeper No. 1", up, p.ShotInnerOffset, 0},
        {"Deeper No. 2", up, p.ShotInnerOffset, 120},
        {"Deeper No. 3", up, p.ShotInnerOffset, 240},
        {"Lighter No. 0", down, 0, 0},
        {"Lighter No. 1", down, p.ShotInnerOffset, 0},
        {"Lighter No. 2", down, p.ShotInnerOffset, 120},
        {"Lighter No. 3", down, p.ShotInnerOffset, 240},
    };
    for (int k = 0; k < 8; ++k) {
        const ShotEntry& e = p.ShotList[size_t(6 + k)];  // shots 7 to 14
        EXPECT_EQ(e.label, want[k].label) << k;
        EXPECT_EQ(e.depth, want[k].depth) << k;
        EXPECT_EQ(e.chromaOffset, want[k].offset) << k;
        EXPECT_EQ(e.direction, want[k].direction) << k;
    }
}

TEST(ShotPattern, AnOuterCountOfOneIsTheCentreAndOfThreeTheRing) {
    const ShotPattern centre = buildShotPattern(0.3f, {0, 1, 6, 0}, names);
    ASSERT_EQ(centre.ShotList.size(), 7u);
    EXPECT_EQ(centre.ShotList[6].label, "Deeper No. 0");
    const ShotPattern ring = buildShotPattern(0.3f, {0, 0, 6, 3}, names);
    ASSERT_EQ(ring.ShotList.size(), 9u);
    EXPECT_EQ(ring.ShotList[6].label, "Lighter No. 1");
    EXPECT_EQ(ring.ShotList[8].label, "Lighter No. 3");
}

TEST(ShotPattern, TargetSumsByDepth) {
    const ShotPattern p = buildShotPattern(0.3f, {0, 4, 6, 4}, names);
    const float S = 12.5f, d = p.ShotDepthOffset;
    EXPECT_FLOAT_EQ(shotTargetSum(S, 32.0f), S);
    // The depth offset is 116 steps of 0.002 added to 32 in single precision: 0.232 less the
    // rounding of those additions (each within half a unit of 32's last place, 1.9e-6).
    EXPECT_NEAR(d, 0.232, 116 * 1.91e-6);
    EXPECT_NEAR(shotTargetSum(S, 32.0f + d), 12.5 * (1 + 0.09 * double(d)), 1e-5);
    EXPECT_NEAR(shotTargetSum(S, 32.0f - d), 12.5 * (1 - 0.09 * double(d)), 1e-5);
    EXPECT_EQ(shotTargetSum(0, 32.0f + d), 0.0f);
}

}  // namespace
}  // namespace tinctor::engine
