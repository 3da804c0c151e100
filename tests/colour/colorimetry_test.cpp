// ReflectanceToLab, ChromaHue and KsToReflectance on a synthetic weighting table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "colour/colorimetry.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::colour {
namespace {

using testing::allPoints;
using testing::referenceLab;
using testing::syntheticRecord;

class ReflectanceToLabTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        colorimetry().reset();
        testing::writeSyntheticTable();
        colorimetry().CurrentObserver = Observer10;
        colorimetry().CurrentIlluminant = IlluminantD65;
        ASSERT_TRUE(loadWeightingTables());
    }
    void TearDown() override { colorimetry().reset(); }

    testing::Lab expected(const Curve& c, const std::vector<int>& points) {
        return referenceLab(c, syntheticRecord(4), syntheticRecord(5), syntheticRecord(6), syntheticRecord(12), points);
    }
};

Curve flat(float value) {
    Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = value;
    return c;
}

// A coloured curve: low in the blue, high in the red.
Curve reddish() {
    Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = 5.0f + 2.5f * static_cast<float>(k);
    return c;
}

TEST_F(ReflectanceToLabTest, FullCurveMatchesDoublePrecisionSummation) {
    Curve c = reddish();
    ColourCoordinates o;
    ASSERT_TRUE(ReflectanceToLab(c, o));
    auto e = expected(c, allPoints());
    EXPECT_NEAR(o.X, e.X, 1e-3);
    EXPECT_NEAR(o.Y, e.Y, 1e-3);
    EXPECT_NEAR(o.Z, e.Z, 1e-3);
    EXPECT_NEAR(o.L, e.L, 1e-3);
    EXPECT_NEAR(o.a, e.a, 2e-3);
    EXPECT_NEAR(o.b, e.b, 2e-3);
    EXPECT_NEAR(o.C, std::hypot(e.a, e.b), 2e-3);
    EXPECT_NEAR(colorimetry().WhitePointX, e.Xn, 1e-3);
    EXPECT_NEAR(colorimetry().WhitePointZ, e.Zn, 1e-3);
    EXPECT_GT(o.a, 5);  // a red curve is red
}

TEST_F(ReflectanceToLabTest, PerfectWhiteIsTheWhitePoint) {
    ColourCoordinates o;
    ASSERT_TRUE(ReflectanceToLab(flat(100), o));
    EXPECT_NEAR(o.X, colorimetry().WhitePointX, 1e-3);
    EXPECT_NEAR(o.Z, colorimetry().WhitePointZ, 1e-3);
    EXPECT_NEAR(o.Y, 100, 1e-3);
    EXPECT_NEAR(o.L, 100, 1e-3);
    EXPECT_NEAR(o.a, 0, 1e-3);
    EXPECT_NEAR(o.b, 0, 1e-3);
    EXPECT_NEAR(o.C, 0, 1e-3);
}

TEST_F(ReflectanceToLabTest, FifteenPositivePointsWriteNothing) {
    Curve c;
    for (int k = 1; k <= 15; ++k) c[k] = 50;
    float v[8] = {-1, -2, -3, -4, -5, -6, -7, -8};
    colorimetry().WhitePointX = 11;
    colorimetry().WhitePointZ = 22;
    EXPECT_FALSE(ReflectanceToLab(c, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], -1.0f - static_cast<float>(i));
    EXPECT_EQ(colorimetry().WhitePointX, 11);
    EXPECT_EQ(colorimetry().WhitePointZ, 22);
}

TEST_F(ReflectanceToLabTest, SixteenToTwentySevenPointsUseOnlyTheTwentyNanometrePoints) {
    Curve odd;  // 400, 420, ..., 700 nm: 16 points
    for (int k = 1; k <= 31; k += 2) odd[k] = 30.0f + static_cast<float>(k);
    Curve withEvens = odd;  // 26 positive points: the even ones must not count
    for (int k = 2; k <= 20; k += 2) withEvens[k] = 90;
    std::vector<int> oddPoints;
    for (int k = 1; k <= 31; k += 2) oddPoints.push_back(k);

    ColourCoordinates a, b;
    ASSERT_TRUE(ReflectanceToLab(odd, a));
    ASSERT_TRUE(ReflectanceToLab(withEvens, b));
    auto e = expected(odd, oddPoints);
    EXPECT_NEAR(a.L, e.L, 1e-3);
    EXPECT_NEAR(a.a, e.a, 2e-3);
    EXPECT_NEAR(a.b, e.b, 2e-3);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.L, b.L);
    EXPECT_EQ(a.b, b.b);
}

TEST_F(ReflectanceToLabTest, TwentyEightPointsUseEveryPositivePoint) {
    Curve c = reddish();
    c[2] = c[4] = c[6] = 0;  // 28 positive points
    std::vector<int> used;
    for (int k = 1; k <= 31; ++k)
        if (c[k] > 0) used.push_back(k);
    ColourCoordinates o;
    ASSERT_TRUE(ReflectanceToLab(c, o));
    auto e = expected(c, used);
    EXPECT_NEAR(o.L, e.L, 1e-3);
    EXPECT_NEAR(o.b, e.b, 2e-3);
}

TEST_F(ReflectanceToLabTest, ZeroPointLeavesBothTheColourAndTheWhiteSums) {
    ColourCoordinates full, gap;
    ASSERT_TRUE(ReflectanceToLab(flat(100), full));
    const float fullXn = colorimetry().WhitePointX;
    Curve c = flat(100);
    c[10] = 0;
    ASSERT_TRUE(ReflectanceToLab(c, gap));
    EXPECT_NE(colorimetry().WhitePointX, fullXn);
    // Still a perfect white over the points that were used.
    EXPECT_NEAR(gap.L, 100, 1e-3);
    EXPECT_NEAR(gap.a, 0, 1e-3);
    auto e = expected(c, [] { auto p = allPoints(); p.erase(p.begin() + 9); return p; }());
    EXPECT_NEAR(colorimetry().WhitePointX, e.Xn, 1e-3);
}

TEST_F(ReflectanceToLabTest, DarkColoursUseTheLinearBranch) {
    // Y/100 below 0.008856: L* = 903.29 × Y/100.
    ColourCoordinates o;
    ASSERT_TRUE(ReflectanceToLab(flat(0.5f), o));
    EXPECT_NEAR(o.Y, 0.5, 1e-5);
    EXPECT_NEAR(o.L, 903.29 * 0.005, 1e-4);
    EXPECT_NEAR(o.a, 0, 1e-4);
}

TEST(ChromaHue, QuadrantsAndAxes) {
    struct Case { float a, b, C, h; } cases[] = {
        {5, 0, 5, 0}, {-5, 0, 5, 180}, {0, -5, 5, 270}, {0, 5, 5, 90}, {0, 0, 0, 90},
        // 45 degrees off the axes, with 57.3 degrees per radian: 90 - 57.3 × atan(1).
        {3, 3, std::sqrt(18.0f), static_cast<float>(90 - 57.3 * std::atan(1.0))},
        {-3, 3, std::sqrt(18.0f), static_cast<float>(90 + 57.3 * std::atan(1.0))},
        {-3, -3, std::sqrt(18.0f), static_cast<float>(270 - 57.3 * std::atan(1.0))},
        {3, -3, std::sqrt(18.0f), static_cast<float>(270 + 57.3 * std::atan(1.0))},
    };
    for (const Case& c : cases) {
        float C, h;
        ChromaHue(c.a, c.b, C, h);
        EXPECT_NEAR(C, c.C, 1e-5) << c.a << "," << c.b;
        EXPECT_NEAR(h, c.h, 1e-4) << c.a << "," << c.b;
    }
}

TEST(KsToReflectance, InvertsKubelkaMunkAndLeavesZeroPoints) {
    KsCurve ks;
    Curve r;
    r.fill(-7);
    ks[1] = 0.5f;
    ks[2] = 0;
    ks[3] = -1;
    ks[4] = 0.125f;  // checked by forming K/S from the result again
    KsToReflectance(ks, r);
    EXPECT_NEAR(r[1], 100 * (1.5 - std::sqrt(1.25)), 1e-4);  // 38.2 %
    EXPECT_EQ(r[2], -7);
    EXPECT_EQ(r[3], -7);
    const double R = r[4] / 100.0;
    EXPECT_NEAR((1 - R) * (1 - R) / (2 * R), 0.125, 1e-6);
}

// The white sums kept per table load and point pattern: a run of curves with changing patterns
// (all points, 16-27 positive points, a missing point, a NaN point, too few points) under
// tables loaded, reloaded for another illuminant and observer, and restored by a setting
// scope, answers bit for bit what forming the sums at every call answers; and each answer
// agrees with the independent double-precision evaluation over the points taking part.
TEST_F(ReflectanceToLabTest, KeptWhiteSumsAnswerAsSumsFormedAtEveryCall) {
    std::vector<Curve> curves;
    curves.push_back(flat(50));
    curves.push_back(reddish());
    Curve sparse = reddish();
    for (int k = 2; k <= 31; k += 3) sparse[k] = 0;  // 21 positive: 400, 420, ... only
    curves.push_back(sparse);
    Curve gap = flat(40);
    gap[7] = 0;  // 30 positive: every point but one
    curves.push_back(gap);
    Curve nan = reddish();
    nan[12] = std::nanf("");
    curves.push_back(nan);
    Curve few = flat(30);
    for (int k = 1; k <= 16; ++k) few[k] = 0;  // 15 positive: no colour
    curves.push_back(few);
    curves.push_back(reddish());  // ends on the pattern the next tables start with

    auto run = [&](bool kept) {
        Colorimetry& c = colorimetry();
        c.UseWhiteSumCache = kept;
        std::vector<std::array<float, 11>> out;
        auto evaluateAll = [&] {
            for (int round = 0; round < 2; ++round)
                for (const Curve& curve : curves) {
                    ColourCoordinates o;
                    const bool ok = ReflectanceToLab(curve, o);
                    out.push_back({ok ? 1.0f : 0.0f, o.X, o.Y, o.Z, o.L, o.a, o.b, o.C, o.h, c.WhitePointX, c.WhitePointZ});
                }
        };
        c.CurrentObserver = Observer10;
        c.CurrentIlluminant = IlluminantD65;
        EXPECT_TRUE(loadWeightingTables());
        evaluateAll();
        {
            ColorimetricSettingScope scope;
            EXPECT_TRUE(scope.use(IlluminantA, Observer2));
            evaluateAll();
        }
        evaluateAll();  // the D65 tables again, restored by the scope
        c.UseWhiteSumCache = true;
        return out;
    };
    const auto fresh = run(false), kept = run(true);
    ASSERT_EQ(fresh.size(), kept.size());
    for (std::size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(std::memcmp(fresh[i].data(), kept[i].data(), sizeof(float) * 11), 0) << "evaluation " << i;

    // Under D65/10: each agrees with the independent evaluation over the points taking part.
    std::vector<int> odd;  // 400, 420, ... nm where the curve is positive
    for (int k = 1; k <= 31; k += 2)
        if (sparse[k] > 0) odd.push_back(k);
    std::vector<int> allButSeven = allPoints();
    allButSeven.erase(allButSeven.begin() + 6);
    const testing::Lab sparseLab = expected(sparse, odd), gapLab = expected(gap, allButSeven);
    EXPECT_NEAR(kept[2][4], sparseLab.L, 0.01);
    EXPECT_NEAR(kept[2][5], sparseLab.a, 0.01);
    EXPECT_NEAR(kept[3][4], gapLab.L, 0.01);
    EXPECT_NEAR(kept[3][6], gapLab.b, 0.01);
    EXPECT_EQ(kept[5][0], 0.0f);  // 15 points: no colour
}

}  // namespace
}  // namespace tinctor::colour
