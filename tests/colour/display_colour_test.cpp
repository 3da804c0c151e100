/*
 * Checks the path from a reflectance curve to a swatch on screen: curve to Lab, Lab to red, green
 * and blue, and those three to a text colour that stays readable on them. The Lab step is tested
 * against hand-worked numbers, and the whole path against the same steps called one by one.
 */
#include "colour/display_colour.h"

#include <gtest/gtest.h>

#include "colour/colorimetry.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::colour {
namespace {

TEST(LabToScreenRgb, HandWorkedColours) {
    struct Case {
        float L, a, b;
        int16_t R, G, B;
    };
    // Worked by hand from the sector table, the brightness factor, the 1.07 : 1.03 : 1 grey
    // share, the scaling to 255 and rounding; negative channels become 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {100, 0, 0, 255, 245, 238},     // T = 956.25: 330.06, 317.72, 308.47 scaled to 255
        {120, 0, 0, 255, 245, 238},     // L* above 100 counts as 100
        {50, 0, 60, 198, 159, 26},      // h 90, Cmax 90, k 2/3
        {30, 0, -40, 0, 0, 222},        // h 270, Cmax 45; the grey part is negative
        {60, 50, 20, 255, 63, 57},      // h 21.80, Cmax 55
        {70, -40, 10, 159, 255, 164},   // h 165.97, Cmax 88
        {40, 20, -30, 94, 34, 166},     // h 303.69, Cmax 48
    };
    // L goes in through a variable because the function takes it by reference; the last check
    // shows that the limit of 100 is not written back, so 120 stays 120.
    for (const Case& c : cases) {
        float L = c.L;
        int16_t R = -1, G = -1, B = -1;
        LabToScreenRgb(L, c.a, c.b, R, G, B);
        EXPECT_EQ(R, c.R) << c.L << " " << c.a << " " << c.b;
        EXPECT_EQ(G, c.G) << c.L << " " << c.a << " " << c.b;
        EXPECT_EQ(B, c.B) << c.L << " " << c.a << " " << c.b;
        EXPECT_EQ(L, c.L);
    }
}

// The choice rests on the plain sum of the channels: 450 still gives 15 (white), 451 gives 0
// (black).
TEST(SwatchTextColour, BlackAbove450WhiteOtherwise) {
    EXPECT_EQ(swatchTextColour(150, 150, 150), 15);
    EXPECT_EQ(swatchTextColour(151, 150, 150), 0);
    EXPECT_EQ(swatchTextColour(0, 0, 0), 15);
}

class CurveSwatchTest : public testing::WithTempRoot {
protected:
    // The table file has to be written before the weighting tables are loaded, and the reset comes
    // first so that the illuminant and observer chosen here stay in force.
    void SetUp() override {
        colorimetry().reset();
        testing::writeSyntheticTable();
        colorimetry().CurrentIlluminant = IlluminantD65;
        colorimetry().CurrentObserver = Observer10;
        ASSERT_TRUE(loadWeightingTables());
    }
};

TEST_F(CurveSwatchTest, ScreenColourOfTheCurvesLab) {
    Curve curve;
    // A straight rise from 22 % at point 1 to 82 % at point 31.
    for (int i = 1; i <= 31; ++i) curve[i] = 20.0f + 2.0f * static_cast<float>(i);
    ColourCoordinates lab;
    ASSERT_TRUE(ReflectanceToLab(curve, lab));
    int16_t r = 0, g = 0, b = 0;
    LabToScreenRgb(lab.L, lab.a, lab.b, r, g, b);
    int16_t R = -1, G = -1, B = -1, text = -1;
    CurveSwatch(curve, R, G, B, text);
    EXPECT_EQ(R, r);
    EXPECT_EQ(G, g);
    EXPECT_EQ(B, b);
    EXPECT_EQ(text, R + G + B > 450 ? 0 : 15);
}

// With only 15 of the 31 points positive there is no colour, so the outputs are set to 0, not left
// at -1; the sum 0 then gives white text.
TEST_F(CurveSwatchTest, CurveThatCannotBeEvaluatedIsBlack) {
    Curve curve;
    for (int i = 1; i <= 15; ++i) curve[i] = 50;  // 15 positive points
    int16_t R = -1, G = -1, B = -1, text = -1;
    CurveSwatch(curve, R, G, B, text);
    EXPECT_EQ(R, 0);
    EXPECT_EQ(G, 0);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(text, 15);
}

}  // namespace
}  // namespace tinctor::colour
