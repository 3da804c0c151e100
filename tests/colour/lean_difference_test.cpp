// The differences a search compares, formed alone: ΔE*ab, ΔE CMC(2:1) against a standard whose
// weights are formed once, and L*, a*, b* without the hue angle. Each must give the very value
// (every bit) of the full routines the windows show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::colour {
namespace {

uint32_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Pair {
    const char* what;
    float L1, a1, b1, L2, a2, b2;
};

// Standards on every branch of the CMC weights (hue inside and outside 164..345 degrees, on
// both bounds' sides, L* below and above 16, no chroma, on an axis) and samples that are
// equal, near, far, across the hue origin, and of another sign of a* and b*.
const Pair pairs[] = {
    {"same colour", 50, 20, -10, 50, 20, -10},
    {"lighter on +a*", 50, 30, 0, 53, 30, 4},
    {"grey standard", 60, 0, 0, 61, 0.5f, -0.3f},
    {"grey sample", 60, 2, 1, 60, 0, 0},
    {"standard on +b* axis", 70, 0, 40, 69, 1, 41},
    {"standard on -a* axis", 40, -25, 0, 41, -24, -1},
    {"hue just below 164", 45, -28.6f, 8.25f, 44, -27, 9},
    {"hue just above 164", 45, -28.9f, 8.15f, 46, -29, 7},
    {"hue just below 345", 55, 30.9f, -8.35f, 55.5f, 31, -9},
    {"hue just above 345", 55, 31, -8.2f, 54, 30, -7},
    {"dark standard", 12, 3, -4, 14, 2, -5},
    {"L* exactly 16", 16, 10, 10, 17, 11, 9},
    {"across the hue origin", 50, 20, 0.5f, 50, 20, -0.5f},
    {"far apart", 90, -5, 80, 20, 40, -60},
    {"saturated red", 45, 65, 40, 44, 63, 43},
    {"saturated blue", 30, 20, -60, 31, 18, -58},
    {"tiny difference", 50.0001f, 10, 10, 50.0002f, 10.0001f, 9.9999f},
};

TEST(LeanDifference, DeltaEabIsLabDifferencesDeltaE) {
    for (const Pair& p : pairs) {
        float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
        LabDifference(p.L1, p.a1, p.b1, p.L2, p.a2, p.b2, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
        EXPECT_EQ(bits(DeltaEab(p.L1, p.a1, p.b1, p.L2, p.a2, p.b2)), bits(dE)) << p.what;
    }
}

TEST(LeanDifference, DeltaECmcIsCmcDifferencesDeltaEBothWays) {
    for (const Pair& p : pairs)
        for (bool swap : {false, true}) {
            const float L1 = swap ? p.L2 : p.L1, a1 = swap ? p.a2 : p.a1, b1 = swap ? p.b2 : p.b1;
            const float L2 = swap ? p.L1 : p.L2, a2 = swap ? p.a1 : p.a2, b2 = swap ? p.b1 : p.b2;
            float C1, h1, C2, h2, dE, tl, tc, th;
            CmcDifference(L1, a1, b1, C1, h1, L2, a2, b2, C2, h2, dE, tl, tc, th);
            // The standard's C* and h as a caller holds them (from ReflectanceToLab's ChromaHue).
            float C, h;
            ChromaHue(a1, b1, C, h);
            const CmcStandard standard = cmcStandard(L1, a1, b1, C, h);
            EXPECT_EQ(bits(DeltaECmc(standard, L2, a2, b2)), bits(dE)) << p.what << (swap ? " (swapped)" : "");
        }
}

TEST(LeanDifference, CmcOfAWorkedPair) {
    // Standard L* 50, a* 30, b* 0 (C 30, h 0): SL = 0.040975·50 / 1.8825, SC = 0.0638·30 / 1.393
    // + 0.638, T = 0.36 + |0.4 cos(35°)|, F = √(30⁴ / (30⁴ + 1900)). The sample differs only in
    // lightness by 2: ΔE CMC = 2 / (2 SL).
    const CmcStandard s = cmcStandard(50, 30, 0, 30, 0);
    const double SL = 0.040975 * 50 / (1 + 0.01765 * 50);
    EXPECT_NEAR(DeltaECmc(s, 52, 30, 0), 2 / (2 * SL), 1e-5);
    const double SC = 0.0638 * 30 / (1 + 0.0131 * 30) + 0.638;
    EXPECT_NEAR(s.SC, SC, 1e-6);
    // A pure chroma difference of 3 on the same hue: ΔE CMC = 3 / SC.
    EXPECT_NEAR(DeltaECmc(s, 50, 33, 0), 3 / SC, 1e-5);
}

class LeanLabTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        colorimetry().reset();
        testing::writeSyntheticTable(16);
    }
    void TearDown() override { colorimetry().reset(); }
};

TEST_F(LeanLabTest, ReflectanceToLabOnlyGivesReflectanceToLabsValuesAndRefusals) {
    struct Case {
        const char* what;
        Curve curve;
        bool evaluates;
    };
    Curve even, reddish, few, sparse, sixteen, huge;
    for (int k = 1; k <= 31; ++k) {
        even[k] = 42.0f;
        reddish[k] = 5.0f + 2.8f * static_cast<float>(k);
        few[k] = k <= 15 ? 30.0f : 0.0f;                    // 15 positive points: no colour
        sparse[k] = k % 2 == 1 ? 25.0f + k : 0.0f;          // 16 points: the 20 nm pattern
        sixteen[k] = k <= 16 ? 60.0f - k : 0.0f;            // 16 leading points
        huge[k] = k == 31 ? std::numeric_limits<float>::max() : 10.0f;  // beyond single precision
    }
    const Case cases[] = {{"even grey", even, true},       {"reddish", reddish, true},
                          {"15 points", few, false},       {"odd points", sparse, true},
                          {"16 leading points", sixteen, true}, {"overflowing", huge, false}};
    for (int16_t illuminant : {IlluminantA, IlluminantD65, IlluminantTL84})
        for (int16_t observer : {Observer2, Observer10}) {
            colorimetry().CurrentIlluminant = illuminant;
            colorimetry().CurrentObserver = observer;
            ASSERT_TRUE(loadWeightingTables());
            for (const Case& k : cases) {
                ColourCoordinates full;
                const bool fullOk = ReflectanceToLab(k.curve, full);
                const float fullWhiteX = colorimetry().WhitePointX, fullWhiteZ = colorimetry().WhitePointZ;
                colorimetry().WhitePointX = colorimetry().WhitePointZ = -1.0f;
                float L = -7, a = -7, b = -7;
                const bool leanOk = ReflectanceToLabOnly(k.curve, L, a, b);
                EXPECT_EQ(fullOk, k.evaluates) << k.what;
                EXPECT_EQ(leanOk, fullOk) << k.what;
                if (!leanOk) {
                    EXPECT_EQ(L, -7.0f) << k.what;  // nothing written
                    continue;
                }
                EXPECT_EQ(bits(L), bits(full.L)) << k.what;
                EXPECT_EQ(bits(a), bits(full.a)) << k.what;
                EXPECT_EQ(bits(b), bits(full.b)) << k.what;
                EXPECT_EQ(bits(colorimetry().WhitePointX), bits(fullWhiteX)) << k.what;
                EXPECT_EQ(bits(colorimetry().WhitePointZ), bits(fullWhiteZ)) << k.what;
            }
        }
}

}  // namespace
}  // namespace tinctor::colour
