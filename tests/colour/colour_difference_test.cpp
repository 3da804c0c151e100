// CIE 1976 and CMC(2:1) differences, the difference wording, the metamerism index and the
// evaluation under another illuminant.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::colour {
namespace {

// Results in the order LabDifference hands them back. The suffixes 1 and 2 mean standard and
// sample, and each difference is sample minus standard, so a positive dL is a lighter sample.
struct Diff {
    float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
};
Diff lab(float L1, float a1, float b1, float L2, float a2, float b2) {
    // Zeroed first, so an output that LabDifference failed to set would read as 0 rather than as
    // an indeterminate value.
    Diff d{};
    LabDifference(L1, a1, b1, L2, a2, b2, d.dL, d.da, d.db, d.C1, d.C2, d.h1, d.h2, d.dC, d.dH, d.dE);
    return d;
}

TEST(LabDifference, ComponentsOfWorkedPairs) {
    // Standard on the +a* axis (C 30, h 0); sample 3 lighter, 4 further along +b*.
    Diff d = lab(50, 30, 0, 53, 30, 4);
    EXPECT_FLOAT_EQ(d.dE, 5);
    EXPECT_FLOAT_EQ(d.dL, 3);
    EXPECT_FLOAT_EQ(d.da, 0);
    EXPECT_FLOAT_EQ(d.db, 4);
    EXPECT_NEAR(d.C2, std::sqrt(916.0), 1e-4);
    EXPECT_NEAR(d.dC, std::sqrt(916.0) - 30, 1e-4);
    // ΔH² = ΔE² - ΔL² - ΔC² = 16 - (√916 - 30)²
    const double dC = std::sqrt(916.0) - 30;
    // Worked out: √916 is 30.2655, so ΔC is 0.2655 and ΔH is √(16 - 0.0705), about 3.991. Nearly
    // all of the 4 units along b* count as hue, because b* is at right angles to the standard's
    // chroma direction.
    EXPECT_NEAR(d.dH, std::sqrt(16 - dC * dC), 1e-3);
    EXPECT_GT(d.dH, 0);  // h2 > h1

    Diff same = lab(40, -12, 33, 40, -12, 33);
    EXPECT_EQ(same.dE, 0);
    EXPECT_EQ(same.dL, 0);
    EXPECT_EQ(same.dC, 0);
    EXPECT_NEAR(same.dH, 0, 1e-3);
}

// The sign of ΔH follows the plain subtraction h2 - h1. The short way round is +20 degrees, yet
// -340 makes ΔH negative. Adding a wrap to the hue difference would flip this sign in both
// difference functions.
TEST(LabDifference, HueAcrossZeroIsNegative) {
    // Standard at hue 350, sample at hue 10: h2 - h1 = -340, no wrap.
    const double r = 20, s = std::numbers::pi / 180;
    Diff d = lab(50, static_cast<float>(r * std::cos(-10 * s)), static_cast<float>(r * std::sin(-10 * s)), 50,
                 static_cast<float>(r * std::cos(10 * s)), static_cast<float>(r * std::sin(10 * s)));
    EXPECT_NEAR(d.h1, 350, 0.01);
    EXPECT_NEAR(d.h2, 10, 0.01);
    EXPECT_LT(d.dH, 0);
    // Both colours have chroma 20, so ΔC is 0 and the size of ΔH is the chord between them: 2 × 20
    // × sin 10°, about 6.95.
    EXPECT_NEAR(std::fabs(d.dH), 2 * r * std::sin(10 * s), 1e-3);

    float C1, h1, C2, h2, e, l, c, h;
    CmcDifference(50, static_cast<float>(r * std::cos(-10 * s)), static_cast<float>(r * std::sin(-10 * s)), C1, h1, 50,
                  static_cast<float>(r * std::cos(10 * s)), static_cast<float>(r * std::sin(10 * s)), C2, h2, e, l, c, h);
    EXPECT_LT(h, 0);
}

// CMC(2:1) worked from the published formula in double precision. The system's own
// constants are parameters: degrees per radian, and whether 164 and 345 degrees belong to
// the 0.56 branch, and whether L* = 16 takes 0.511.
struct CmcRule {
    double degreesPerRadian;
    bool boundsInclusive;
    bool sl511AtSixteen;
};
// The order of the initialisers is the order of the CmcRule fields: degrees per radian, inclusive
// bounds, then 0.511 at exactly 16.
constexpr CmcRule Published{180 / std::numbers::pi, true, false};
constexpr CmcRule Quirks{57.3, false, true};

struct Cmc {
    double l, c, h, dE;
};
// Takes the standard's hue h1 from the caller instead of deriving it, so a test can place it
// exactly on a branch limit. The weights SL, SC and SH depend on the standard alone, so swapping
// the two colours gives another result. The hue term comes back without a sign, which is why
// callers compare absolute values.
Cmc cmcReference(double L1, double a1, double b1, double L2, double a2, double b2, double h1, CmcRule rule) {
    const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
    const double dL = L2 - L1, dC = C2 - C1;
    const double dH2 = (a2 - a1) * (a2 - a1) + (b2 - b1) * (b2 - b1) - dC * dC;
    // When the two hues are equal, rounding can leave dH2 slightly below zero. The clamp keeps the
    // square root from returning NaN.
    const double dH = dH2 > 0 ? std::sqrt(dH2) : 0;
    const bool middle = rule.boundsInclusive ? (h1 >= 164 && h1 <= 345) : (h1 > 164 && h1 < 345);
    const double T = middle ? 0.56 + std::fabs(0.2 * std::cos((h1 + 168) / rule.degreesPerRadian))
                            : 0.36 + std::fabs(0.4 * std::cos((h1 + 35) / rule.degreesPerRadian));
    const bool low = rule.sl511AtSixteen ? L1 <= 16 : L1 < 16;
    // At L1 = 16 the formula gives 0.6556 / 1.2824 = 0.51123 against the fixed 0.511, so the curve
    // has a small step there that a test can detect.
    const double SL = low ? 0.511 : 0.040975 * L1 / (1 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    // F approaches 1 for strong colours and 0 near grey. At C1 = 30 it is about 0.999, so SH is
    // almost SC × T and a change of hue branch shows nearly undiminished.
    const double F = std::sqrt(std::pow(C1, 4) / (std::pow(C1, 4) + 1900));
    const double SH = SC * (F * T + 1 - F);
    Cmc out{dL / (2 * SL), dC / SC, dH / SH, 0};
    out.dE = std::sqrt(out.l * out.l + out.c * out.c + out.h * out.h);
    return out;
}

// CmcDifference delivers the total first and then the three terms, while Cmc keeps the total last.
// The return line reorders them, so both sides of a comparison use the same fields.
Cmc cmcOf(float L1, float a1, float b1, float L2, float a2, float b2, float* h1out = nullptr) {
    float C1, h1, C2, h2;
    float e, l, c, h;
    CmcDifference(L1, a1, b1, C1, h1, L2, a2, b2, C2, h2, e, l, c, h);
    if (h1out) *h1out = h1;
    return {l, c, h, e};
}

// The tolerances are relative because 57.3 and 180/π differ by less than one part in ten thousand,
// which shifts the hue angle, and through it T, very slightly. The blue pair, near 282.5 degrees,
// exercises the middle branch.
TEST(CmcDifference, AgreesWithThePublishedFormulaAwayFromTheBoundaries) {
    struct Pair { float L1, a1, b1, L2, a2, b2; } pairs[] = {
        {50, 40, 20, 51, 38, 23},     // orange
        {70, -5, 60, 68, -3, 57},     // yellow
        {40, -30, 10, 42, -33, 8},    // green, middle branch
        {30, 10, -45, 29, 14, -43},   // blue, middle branch
        {10, 20, 5, 12, 21, 4},       // L* below 16: SL 0.511
        {85, 1, 2, 84, 1.5f, 1.2f},   // near grey: F small
    };
    for (const Pair& p : pairs) {
        float h1;
        Cmc ours = cmcOf(p.L1, p.a1, p.b1, p.L2, p.a2, p.b2, &h1);
        // atan2 returns -180 to 180 degrees. Adding 360 and taking the remainder brings it into 0
        // to 360, as the branch limits expect: the blue standard's -77.5 becomes 282.5.
        Cmc pub = cmcReference(p.L1, p.a1, p.b1, p.L2, p.a2, p.b2,
                               std::fmod(std::atan2(p.b1, p.a1) * 180 / std::numbers::pi + 360, 360), Published);
        // The L1 values of the pairs are all different, so this number identifies the failing
        // pair.
        SCOPED_TRACE(p.L1);
        EXPECT_NEAR(ours.dE, pub.dE, 1e-3 * pub.dE);
        EXPECT_NEAR(ours.l, pub.l, 1e-4);
        EXPECT_NEAR(ours.c, pub.c, 1e-3 * std::fabs(pub.c) + 1e-5);
        EXPECT_NEAR(std::fabs(ours.h), std::fabs(pub.h), 1e-3 * std::fabs(pub.h) + 1e-5);
    }
}

// a*, b* with C* 30 whose hue by the 57.3 rule comes out exactly `target` in single precision.
std::pair<float, float> exactHue(double target) {
    const double rad = target * std::numbers::pi / 180;
    // This starting point uses true degrees while ChromaHue uses 57.3 per radian, so the hue
    // usually lands just beside the target and the loop has to close the gap.
    float a = static_cast<float>(30 * std::cos(rad)), b = static_cast<float>(30 * std::sin(rad));
    for (int step = 0; step < 200000; ++step) {
        float C, h;
        ChromaHue(a, b, C, h);
        if (h == static_cast<float>(target)) return {a, b};
        // Walk a along the circle toward the target.
        a = std::nextafter(a, (h < target) == (b > 0) ? -1e9f : 1e9f);
    }
    // Records the failure without stopping; the caller's ASSERT_EQ on h1 then ends the test before
    // an inexact hue is used.
    ADD_FAILURE() << "no exact hue " << target;
    return {a, b};
}

// The two branches nearly meet at the limits. At 345 degrees T is about 0.7382 in the middle
// branch and 0.7359 in the outer one, roughly 0.3 percent apart. The agreement tolerance of 2e-5
// must stay well below that gap, or the test could no longer tell the branches apart.
TEST(CmcDifference, BoundaryHuesTakeTheOuterBranch) {
    for (double boundary : {164.0, 345.0}) {
        SCOPED_TRACE(boundary);
        auto [a1, b1] = exactHue(boundary);
        // The sample has the same L* but a different chroma and hue, so the hue term is not zero
        // and the total holds no lightness part.
        const float a2 = a1 * 0.8f + 2, b2 = b1 * 0.8f - 3;
        float h1;
        Cmc ours = cmcOf(50, a1, b1, 50, a2, b2, &h1);
        ASSERT_EQ(h1, static_cast<float>(boundary));
        Cmc quirk = cmcReference(50, a1, b1, 50, a2, b2, boundary, Quirks);
        Cmc pub = cmcReference(50, a1, b1, 50, a2, b2, boundary, Published);
        EXPECT_NEAR(std::fabs(ours.h), std::fabs(quirk.h), 2e-5 * std::fabs(quirk.h));
        EXPECT_NEAR(ours.dE, quirk.dE, 2e-5 * quirk.dE);
        // The published rule puts these hues in the other branch: a visibly different hue term.
        EXPECT_GT(std::fabs(std::fabs(ours.h) - std::fabs(pub.h)), 5e-4 * std::fabs(pub.h));
    }
}

TEST(CmcDifference, LightnessSixteenTakesTheLowWeight) {
    Cmc ours = cmcOf(16, 20, 10, 26, 20, 10);
    EXPECT_NEAR(ours.l, 10 / (2 * 0.511), 1e-4);  // SL 0.511 at L* = 16
    // The hue of 0 is a placeholder: only the lightness term is read here, and it does not depend
    // on h1.
    Cmc pub = cmcReference(16, 20, 10, 26, 20, 10, 0, Published);
    EXPECT_GT(std::fabs(ours.l - pub.l), 2e-3);  // the published formula takes 0.5112 there
    EXPECT_NEAR(cmcOf(10, 20, 10, 20, 20, 10).l, 10 / (2 * 0.511), 1e-4);
    Cmc mid = cmcOf(50, 20, 10, 60, 20, 10);
    EXPECT_NEAR(mid.l, 10 / (2 * (0.040975 * 50 / (1 + 0.01765 * 50))), 1e-4);
    EXPECT_EQ(cmcOf(50, 20, 10, 50, 20, 10).dE, 0);
}

// The wording reads the caption table; each text says its own number.
class DescribeTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        captions().reset();
        // Numbers 1571 and 1572 are the two depth words; 1573 to 1584 are the twelve direction
        // words.
        for (int32_t n = 1571; n <= 1584; ++n) {
            captions().TextRecord.Text.setText("W" + std::to_string(n));
            // CaptionTableFile takes its number and language by reference, so it gets copies and
            // the loop counter stays out of its reach. Language 0 stands for the current language.
            int32_t record = n;
            int16_t language = 0;
            ASSERT_TRUE(CaptionTableFile(CaptionWrite, record, language));
        }
    }
    void TearDown() override { captions().reset(); }
    std::string hue, depth, joined;
};

TEST_F(DescribeTest, WordsOfTheEdgeCases) {
    // A hue shift this small gets no direction word. The joined text is then empty too, even
    // though a depth word exists; with a direction word but no depth word, it is the direction
    // word alone.
    DescribeColourDifference(1, 0.03f, -0.03f, hue, depth, joined);
    EXPECT_EQ(hue, "");
    EXPECT_EQ(depth, "W1571");
    EXPECT_EQ(joined, "");

    DescribeColourDifference(0, -1, 0, hue, depth, joined);
    EXPECT_EQ(hue, "W1583");
    EXPECT_EQ(joined, "W1583");
    DescribeColourDifference(0, 0, 1, hue, depth, joined);
    EXPECT_EQ(hue, "W1573");

    DescribeColourDifference(0.6f, 1, 0, hue, depth, joined);
    EXPECT_EQ(joined, "W1577 , W1571");
    DescribeColourDifference(-0.6f, 0, -1, hue, depth, joined);
    EXPECT_EQ(joined, "W1581 , W1572");  // 270 degrees closes the 230-270 sector

    // The depth word needs a lightness difference beyond 0.5 in either direction; exactly 0.5
    // still gives none.
    for (float dL : {0.5f, -0.5f}) {
        DescribeColourDifference(dL, 0, 0, hue, depth, joined);
        EXPECT_EQ(depth, "");
        EXPECT_EQ(joined, "");
    }
}

// Each limit belongs to the sector below it: 15 gives 1577 and 15.01 gives 1576. Sector 1577 spans
// zero, from just above 345 round to 15.
TEST(DirectionText, SectorsOpenBelowClosedAbove) {
    struct Case { float d; int32_t text; } cases[] = {
        {0, 1577}, {15, 1577}, {15.01f, 1576}, {45, 1576}, {70, 1575}, {70.5f, 1574}, {80, 1574},
        {100, 1573}, {140, 1584}, {200, 1583}, {230, 1582}, {270, 1581}, {290, 1580}, {320, 1579},
        {345, 1578}, {345.01f, 1577}, {359.9f, 1577},
    };
    for (const Case& c : cases) EXPECT_EQ(directionTextNumber(c.d), c.text) << c.d;
}

class EvaluationTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        colorimetry().reset();
        testing::writeSyntheticTable();
        colorimetry().CurrentObserver = Observer10;
        // TL84 is neither of the illuminants the tests evaluate under, so a temporary setting left
        // behind would be noticed.
        colorimetry().CurrentIlluminant = IlluminantTL84;
        ASSERT_TRUE(loadWeightingTables());
    }
    void TearDown() override { colorimetry().reset(); }

    // Checks the loaded tables as well as the setting numbers, since restoring the numbers alone
    // would leave later calls computing with another lamp's data.
    void expectSettingUnchanged() {
        EXPECT_EQ(colorimetry().CurrentIlluminant, IlluminantTL84);
        EXPECT_EQ(colorimetry().CurrentObserver, Observer10);
        EXPECT_EQ(colorimetry().IlluminantPower, testing::syntheticRecord(16));
        EXPECT_EQ(colorimetry().ColourMatchingZ, testing::syntheticRecord(6));
    }
};

Curve ramp(float base, float slope) {
    Curve c;
    for (int k = 1; k <= 31; ++k) c[k] = base + slope * static_cast<float>(k);
    return c;
}

TEST_F(EvaluationTest, MetamerismIndexAgainstDoublePrecision) {
    const Curve standard = ramp(20, 1.5f), batch = ramp(35, 0.3f);
    float index = -1;
    MetamerismIndex(standard, batch, index);
    expectSettingUnchanged();

    using testing::referenceLab;
    using testing::syntheticRecord;
    auto rec = [](int r) { return syntheticRecord(r); };
    auto all = testing::allPoints();
    auto s65 = referenceLab(standard, rec(4), rec(5), rec(6), rec(12), all);
    auto b65 = referenceLab(batch, rec(4), rec(5), rec(6), rec(12), all);
    auto sA = referenceLab(standard, rec(4), rec(5), rec(6), rec(7), all);
    auto bA = referenceLab(batch, rec(4), rec(5), rec(6), rec(7), all);
    // The batch's tristimulus values under A are scaled by the standard-to-batch ratio under D65.
    // This removes the difference already present under D65, so only what the change of lamp adds
    // remains.
    const double X = bA.X * s65.X / b65.X, Y = bA.Y * s65.Y / b65.Y, Z = bA.Z * s65.Z / b65.Z;
    // The plain cube root is enough here: both curves lie above 20 percent reflectance, far from
    // the linear branch below 0.008856.
    auto F = [](double t) { return std::cbrt(t); };
    const double L = 116 * F(Y / 100) - 16, a = 500 * (F(X / bA.Xn) - F(Y / 100)), b = 200 * (F(Y / 100) - F(Z / bA.Zn));
    const double expected = std::sqrt((L - sA.L) * (L - sA.L) + (a - sA.a) * (a - sA.a) + (b - sA.b) * (b - sA.b));
    EXPECT_NEAR(index, expected, 2e-3);
    EXPECT_GT(expected, 0.05);  // the synthetic lamps do make these curves differ

    MetamerismIndex(standard, standard, index);
    EXPECT_NEAR(index, 0, 1e-4);
}

// A single zero point is enough to refuse the index, although ReflectanceToLab accepts a curve
// with 30 positive points. The preset 42 shows that the output is left untouched, whichever of the
// two curves is incomplete.
TEST_F(EvaluationTest, MetamerismIndexKeepsItsValueWhenACurveIsMissing) {
    Curve absent = ramp(20, 1);
    absent[3] = 0;
    Curve fifteen;
    for (int k = 1; k <= 15; ++k) fifteen[k] = 40;
    for (const Curve& batch : {absent, fifteen}) {
        float index = 42;
        MetamerismIndex(ramp(20, 1), batch, index);
        EXPECT_EQ(index, 42);
        MetamerismIndex(batch, ramp(20, 1), index);
        EXPECT_EQ(index, 42);
        expectSettingUnchanged();
    }
}

// Only flag 1 selects the 10 degree observer, records 4 to 6. Both 0 and 2 fall to the 2 degree
// observer, records 1 to 3.
TEST_F(EvaluationTest, LabUnderIlluminantLeavesTheSettingAlone) {
    const Curve c = ramp(10, 2);
    for (int16_t flag : {1, 0, 2}) {
        float L = 0, a = 0, b = 0, C = 0, h = 0;
        ASSERT_TRUE(LabUnderIlluminant(IlluminantA, flag, c, L, a, b, C, h));
        expectSettingUnchanged();
        auto e = testing::referenceLab(c, testing::syntheticRecord(flag == 1 ? 4 : 1),
                                       testing::syntheticRecord(flag == 1 ? 5 : 2),
                                       testing::syntheticRecord(flag == 1 ? 6 : 3), testing::syntheticRecord(7),
                                       testing::allPoints());
        EXPECT_NEAR(L, e.L, 1e-3);
        EXPECT_NEAR(a, e.a, 2e-3);
        EXPECT_NEAR(b, e.b, 2e-3);
    }
}

}  // namespace
}  // namespace tinctor::colour
