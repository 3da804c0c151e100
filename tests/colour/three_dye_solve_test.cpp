/*
 * Checks a solver for three linear equations in three unknowns and the forward evaluation of the
 * same equations. Both work on rows shared through threeDyeSolve(): a test writes the right side
 * to column 0, the coefficients to columns 1 to 3 and the scale to column 10, then calls
 * SolveThreeByThree, which leaves the amounts in column 4 and the numerators in column 11.
 * ValuesToAppearance only reads the rows and returns its results through its arguments. Since the
 * rows outlive a test, they are reset before and after each one.
 */
#include "colour/three_dye_solve.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "colour/hue_circle_model.h"

namespace tinctor::colour {
namespace {

using Vec = std::array<float, 3>;
using Mat = std::array<Vec, 3>;  // rows
const Mat Identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const float NaN = std::numeric_limits<float>::quiet_NaN();

class ThreeDyeSolveTest : public ::testing::Test {
protected:
    void SetUp() override { threeDyeSolve().reset(); }
    void TearDown() override { threeDyeSolve().reset(); }

    // Rows and columns count from 1 while the arrays count from 0, hence the shifts. Columns 4 and
    // 11 are left as they were.
    static void fill(const Mat& a, const Vec& c, const Vec& scale) {
        for (int i = 1; i <= 3; ++i) {
            SolveRow& row = threeDyeSolve().row(i);
            row[0] = c[i - 1];
            for (int j = 1; j <= 3; ++j) row[j] = a[i - 1][j - 1];
            row[10] = scale[i - 1];
        }
    }
    static float amount(int k) { return threeDyeSolve().row(k)[4]; }
    static float numerator(int k) { return threeDyeSolve().row(k)[11]; }
};

TEST_F(ThreeDyeSolveTest, CramersRuleScaledAndClamped) {
    struct Case { Mat a; Vec c, scale; Vec amounts, numerators; };
    // An amount is numerator / D x scale, held within +-99.9999. In the fifth case 15 / 5 x 2
    // gives 6; in the singular one -1 / 0.000001 is far beyond the limit and becomes -99.9999,
    // while 0 stays 0.
    const Case cases[] = {
        {Identity, {1, 2, 3}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {Identity, {1, 2, 3}, {2, 0.5f, 10}, {2, 1, 30}, {1, 2, 3}},
        {Identity, {200, -200, 5}, {1, 1, 1}, {99.9999f, -99.9999f, 5}, {200, -200, 5}},
        // Singular: D counts as 0.000001; numerators -1, 1, 0.
        {{{{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}}, {1, 2, 3}, {1, 1, 1}, {-99.9999f, 99.9999f, 0}, {-1, 1, 0}},
        // 2x + y = 5, x + 3y = 10, z = 4: x = 1, y = 3; D = 5.
        {{{{2, 1, 0}, {1, 3, 0}, {0, 0, 1}}}, {5, 10, 4}, {1, 2, 0.5f}, {1, 6, 2}, {5, 15, 20}},
        // Negative amounts inside the limit are returned as they are: x = -1, y = 2, z = 0.
        {{{{1, 1, 1}, {0, 1, 1}, {0, 0, 1}}}, {1, 2, 0}, {1, 1, 1}, {-1, 2, 0}, {-1, 2, 0}},
    };
    for (const Case& c : cases) {
        threeDyeSolve().reset();
        fill(c.a, c.c, c.scale);
        SolveThreeByThree();
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(amount(k), c.amounts[k - 1], 1e-4f) << "dye " << k;
            EXPECT_NEAR(numerator(k), c.numerators[k - 1], 1e-4f) << "dye " << k;
        }
    }
}

TEST_F(ThreeDyeSolveTest, ZeroScaleLeavesTheRowsAlone) {
    for (int zero = 1; zero <= 3; ++zero) {
        Vec scale{1, 1, 1};
        scale[zero - 1] = 0;
        fill(Identity, {1, 2, 3}, scale);
        // Marks both result columns, so that a write to either shows. A single zero scale must
        // stop the whole solve, not just its own row.
        for (int k = 1; k <= 3; ++k) threeDyeSolve().row(k)[4] = 7, threeDyeSolve().row(k)[11] = 8;
        const ThreeDyeSolve before = threeDyeSolve();
        SolveThreeByThree();
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(threeDyeSolve().row(k), before.row(k));
    }
}

TEST_F(ThreeDyeSolveTest, OverflowAndNonFiniteAmountsTakeTheSignedLimit) {
    // 3e38 x 10 overflows single precision.
    fill(Identity, {3e38f, -3e38f, 1}, {10, 10, 1});
    SolveThreeByThree();
    EXPECT_EQ(amount(1), SolveAmountLimit);
    EXPECT_EQ(amount(2), -SolveAmountLimit);
    EXPECT_EQ(amount(3), 1);

    fill(Identity, {NaN, 2, 3}, {1, 1, 1});
    SolveThreeByThree();
    // Only the size is checked, as a NaN gives no meaningful sign. NaN x 0 is NaN too, so it can
    // spread through the determinants; the other amounts need only be free of it.
    EXPECT_EQ(std::fabs(amount(1)), SolveAmountLimit);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(std::isnan(amount(k)));
}

TEST_F(ThreeDyeSolveTest, OverflowOfBothDeterminantsTakesTheLimitOfTheQuotientsSign) {
    // Coefficients of 1e13 make the determinant 1e39 and every numerator +-1e39: both
    // beyond single precision. The amounts are 1, 1 and -1 (scaled by 2, 3 and 4), so the
    // limit takes their signs.
    const Mat big{{{1e13f, 0, 0}, {0, 1e13f, 0}, {0, 0, 1e13f}}};
    // Infinity divided by infinity would be NaN and lose the sign. The exact results 2, 3 and -4
    // lie inside the limit, yet the limit is expected once both determinants overflow.
    fill(big, {1e13f, 1e13f, -1e13f}, {2, 3, 4});
    SolveThreeByThree();
    EXPECT_EQ(amount(1), SolveAmountLimit);
    EXPECT_EQ(amount(2), SolveAmountLimit);
    EXPECT_EQ(amount(3), -SolveAmountLimit);

    // The same with a negative scale turns the sign.
    fill(big, {1e13f, 1e13f, 1e13f}, {2, -3, 4});
    SolveThreeByThree();
    EXPECT_EQ(amount(1), SolveAmountLimit);
    EXPECT_EQ(amount(2), -SolveAmountLimit);
    EXPECT_EQ(amount(3), SolveAmountLimit);
}

TEST_F(ThreeDyeSolveTest, RowsOutsideOneToThreeAreRefused) {
    EXPECT_THROW(threeDyeSolve().row(0), platform::IndexError);
    EXPECT_THROW(threeDyeSolve().row(4), platform::IndexError);
}

TEST_F(ThreeDyeSolveTest, ValuesToAppearanceEvaluatesForward) {
    fill(Identity, {0, 0, 0}, {2, 2, 2});
    float y = 0, r = 0, b = 0, hue = -1, chroma = -1, depth = -1;
    ValuesToAppearance(7, 2, 4, 6, y, r, b, hue, chroma, depth);
    // The inputs are divided by the scales, the reverse of the solve: 2, 4 and 6 over 2 give 1, 2
    // and 3.
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_FLOAT_EQ(r, 2);
    EXPECT_FLOAT_EQ(b, 3);
    // (1, 2, 3): yellow smallest share 1/6 -> chroma 50, hue 120 + 120 x (2/3), total 6.
    EXPECT_NEAR(hue, 200, 1e-3f);
    EXPECT_NEAR(chroma, 50, 1e-3f);
    EXPECT_NEAR(depth, 62.52201f, 2e-4f);

    // A singular matrix is evaluated like any other; the rows are only read.
    fill({{{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}}, {9, 9, 9}, {1, 1, 1});
    const ThreeDyeSolve before = threeDyeSolve();
    ValuesToAppearance(7, 1, 1, 1, y, r, b, hue, chroma, depth);
    // The 9s in column 0 play no part: the first row gives 1 + 1 + 0 = 2.
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(r, 2);
    EXPECT_FLOAT_EQ(b, 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(threeDyeSolve().row(k), before.row(k));

    fill(Identity, {0, 0, 0}, {2, 0, 2});  // a zero scale writes nothing
    // -5 marks all six outputs; one zero among the three scales is enough to leave them untouched.
    y = r = b = hue = chroma = depth = -5;
    ValuesToAppearance(7, 2, 4, 6, y, r, b, hue, chroma, depth);
    for (float v : {y, r, b, hue, chroma, depth}) EXPECT_EQ(v, -5);
}

}  // namespace
}  // namespace tinctor::colour
