// The screen-free arithmetic of the recipe workflow against cases worked by hand.
#include "mainwindow/recipe_arithmetic.h"

#include <gtest/gtest.h>

#include <optional>

namespace tinctor::mainwindow {
namespace {

Rows rows(std::initializer_list<float> values) {
    Rows r;
    int i = 1;
    for (float v : values) r[i++] = v;
    return r;
}

TEST(MultiplierBand, BoundsAreExclusiveBelowAndInclusiveAbove) {
    struct Case {
        std::optional<float> m;
        int fore, back;
    };
    const Case cases[] = {{1.0f, 11, 0},  {0.8f, 15, 0},  {1.3f, 11, 0},  {1.45f, 15, 0}, {0.65f, 14, 0},
                          {1.7f, 12, 0},  {2.0f, 15, 5},  {2.01f, 0, 13}, {0.45f, 0, 13}, {0.0f, 0, 13},
                          {std::nullopt, 0, 13}};
    for (const Case& c : cases) {
        const CellColours band = multiplierBand(c.m);
        EXPECT_EQ(band.fore, c.fore) << c.m.value_or(-1);
        EXPECT_EQ(band.back, c.back) << c.m.value_or(-1);
    }
}

TEST(DyeKsSum, MeasuredKsLessTheSubstrateWithPointsBelowItCountingNothing) {
    colour::Curve substrate, dyed, half, plain;
    for (int i = 1; i <= 31; ++i) {
        substrate[i] = 0.02f;
        dyed[i] = 0.12f;                    // 0.1 of dye at every point
        half[i] = i <= 10 ? 0.0f : 0.12f;  // 10 points brighter than the fabric
    }
    EXPECT_NEAR(dyeKsSum(dyed, substrate), 31 * 0.1, 1e-5);
    EXPECT_NEAR(dyeKsSum(half, substrate), 21 * 0.1, 1e-5);  // not 21 x 0.1 - 10 x 0.02
    EXPECT_NEAR(dyeKsSum(dyed, plain), 31 * 0.12, 1e-5);     // no substrate: the whole K/S
    EXPECT_EQ(dyeKsSum(substrate, substrate), 0.0f);
}

TEST(AdditionFactor, LiftsTheCorrectedRecipeSoThatNoDyeIsRemoved) {
    // Corrected (1.0, 2.0) against dyed (1.5, 1.0): k = 1.5, additions (0.0, 2.0).
    const Rows used = rows({1.5f, 1.0f}), fresh = rows({1.0f, 2.0f});
    const float k = additionFactor(used, fresh);
    EXPECT_FLOAT_EQ(k, 1.5f);
    EXPECT_FLOAT_EQ(k * fresh[1] - used[1], 0.0f);
    EXPECT_FLOAT_EQ(k * fresh[2] - used[2], 2.0f);
    EXPECT_FLOAT_EQ(additionFactor(rows({1.0f}), rows({2.0f})), 1.0f);
}

TEST(AdditionTrim, FirstThousandthThatBringsTheBathToFullStrength) {
    // A = 103.46, additions (0.4, 0.2) for dyed (2.0, 1.0): t = 0.035, since 103.46 - 3.4 is
    // still above 100 and 103.46 - 3.5 is not; the additions become (0.33, 0.165).
    const Rows additions = rows({0.4f, 0.2f}), used = rows({2.0f, 1.0f});
    EXPECT_EQ(additionTrimSteps(103.46f, additions, used), 35);
    // An addition that reaches 0 first ends the walk: 0.01 - t x 1 <= 0 at t = 0.01.
    EXPECT_EQ(additionTrimSteps(150.0f, rows({0.01f, 0.5f}), rows({1.0f, 1.0f})), 10);
    EXPECT_EQ(additionTrimSteps(150.0f, rows({0.0f}), rows({1.0f})), 0);
    EXPECT_EQ(additionTrimSteps(200.0f, rows({100.0f}), rows({0.001f})), 1000);
}

TEST(StrengthBand, NinetyFiveAndNinetyAreTheEdges) {
    EXPECT_EQ(strengthBand(100.0f), 7);
    EXPECT_EQ(strengthBand(95.0f), 14);
    EXPECT_EQ(strengthBand(105.0f), 14);
    EXPECT_EQ(strengthBand(90.0f), 13);
    EXPECT_EQ(strengthBand(110.0f), 13);
    EXPECT_EQ(strengthBand(std::nullopt), 13);
}

TEST(BathQuantities, CorrectedAgainstTheLiquorAndAdditionAgainstTheFabric) {
    // W = 10, T = 100: L = 90; corrected 1 % and addition 0.5 % in row 1 at 100 % stock:
    // v = 0.5 / 100 x 10 + 1 / 100 x 90 = 0.95 kg; P = 0.95 / 90 x 100; water 89.05 kg.
    const auto bath = bathQuantities(10, 100, Rows{}, rows({0.5f}), rows({1.0f}));
    ASSERT_TRUE(bath);
    EXPECT_NEAR(bath->stock[1], 0.95, 1e-6);
    EXPECT_NEAR(bath->percent, 0.95 / 90 * 100, 1e-6);
    EXPECT_NEAR(bath->water, 89.05, 1e-4);
    // A 10 % stock solution takes ten times the weight.
    EXPECT_NEAR(bathQuantities(10, 100, rows({10.0f}), Rows{}, rows({1.0f}))->stock[1], 9.0, 1e-5);
    // Liquor below 0.1 of the fabric weight, or a bath not above the fabric: nothing.
    EXPECT_FALSE(bathQuantities(10, 10.9f, Rows{}, Rows{}, rows({1.0f})));
    EXPECT_FALSE(bathQuantities(10, 10, Rows{}, Rows{}, rows({1.0f})));
    EXPECT_FALSE(bathQuantities(0, 100, Rows{}, Rows{}, rows({1.0f})));
}

}  // namespace
}  // namespace tinctor::mainwindow
