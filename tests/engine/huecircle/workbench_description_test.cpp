// The workbench's description engine: the depth rule, the move along a hue direction and the
// three-dye solve with kept rows, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "colour/hue_circle_geometry.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/ks_model.h"
#include "engine/huecircle/workbench_description.h"

namespace tinctor::engine {
namespace {

constexpr float centre = 4277.5f, radius = 0.9f * 4277.5f;

TEST(WorkbenchDepthRule, NineteenPercentStrongerIsTwoDepthUnitsAndBack) {
    EXPECT_NEAR(depthChangeOfSums(10, 11.8f), 2.0f, 1e-5);
    EXPECT_NEAR(depthChangeOfSums(10, 8.2f), -2.0f, 1e-5);
    EXPECT_FLOAT_EQ(depthChangeOfSums(10, 10), 0.0f);
    EXPECT_NEAR(strengthFactorOfDepthChange(2), 1.18f, 1e-6);
    EXPECT_NEAR(strengthFactorOfDepthChange(-2), 0.82f, 1e-6);
    // A change of 0.005 is 100 x 0.99955: "100.0" on the panel.
    EXPECT_NEAR(strengthFactorOfDepthChange(-0.005f) * 100, 99.955f, 1e-4);
}

TEST(WorkbenchDepthRule, AStandardWithoutAPositivePointHasDepthZero) {
    colour::Curve standard{};
    standard.fill(40.0f);
    standard[12] = 0.0f;
    EXPECT_FLOAT_EQ(standardDepth(standard), 0.0f);
}

TEST(WorkbenchTargets, AGreyPointTwoUnitsDeeperSplitsEighteenPercentMoreEqually) {
    const DchPoint start{30, 40, 100}, moved{32, 0, 0};
    const YrbStrengths t = targetStrengths(start, moved, 9);
    EXPECT_NEAR(t.yellow, 3.54f, 1e-4);
    EXPECT_NEAR(t.red, 3.54f, 1e-4);
    EXPECT_NEAR(t.blue, 3.54f, 1e-4);
}

struct MoveCase {
    const char* name;
    DchPoint start;
    float movedDepth, T, direction, H, C, tolerance;
};

class WorkbenchMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(WorkbenchMove, EndsWhereTheWantedTotalLies) {
    const MoveCase& k = GetParam();
    int pumps = 0;
    const HueChroma hc =
        moveToTotalDifference(centre, radius, k.start, k.movedDepth, k.T, k.direction, [&] { ++pumps; });
    EXPECT_NEAR(hc.C, k.C, k.tolerance) << k.name;
    if (k.C > 0.5f) {
        EXPECT_NEAR(hc.H, k.H, 0.1f) << k.name;
    }
    EXPECT_GT(pumps, 0);
}

// From grey (chroma 0) the chord is the chroma itself: a total of 21 at equal depth is
// 0.42 x 50. A wanted total below the depth part (1.3 x 2 = 2.6) stays at the start (t = 0,
// within the half picture unit the start is rounded to); one beyond the rim reaches the rim.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkbenchMove,
    ::testing::Values(MoveCase{"half way", {30, 0, 0}, 30, 21, 90, 90, 50, 0.01f},
                      MoveCase{"below the depth part", {30, 40, 200}, 32, 1, 90, 200, 40, 0.03f},
                      MoveCase{"beyond the rim", {30, 40, 200}, 30, 500, 45, 45, 100, 0.01f}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Three synthetic dyes with orthogonal strengths, each K/S in its own band.
class ThreeDyes : public ::testing::Test {
protected:
    LoadedRecipe recipe;
    RowUnitKsCurves unit{};
    colour::KsCurve standardNorm{}, best{};

    void setRow(int r, YrbStrengths s, float level, float amount, int band) {
        recipe.RowStrengths[static_cast<size_t>(r)] = s;
        recipe.LoadedLevelConcentration[r] = level;
        recipe.LoadedAmount[r] = amount;
        recipe.RowUsable[static_cast<size_t>(r - 1)] = level > 0 ? '1' : '0';
        for (int i = 1; i <= 31; ++i)
            unit[static_cast<size_t>(r)][i] = (i - 1) / 10 == band ? 1.0f + 0.01f * float(i) : 0.02f;
    }
    void standardOf(RowAmounts amounts) {
        colour::KsCurve mix{};
        mixtureOf(recipe, unit, amounts, mix);
        float f = 0;
        NormaliseCurve(mix, standardNorm, f);
    }
    void SetUp() override {
        colour::threeDyeSolve().reset();
        setRow(1, {2, 0, 0}, 1.0f, 1, 0);
        setRow(2, {0, 3, 0}, 2.0f, 1, 1);
        setRow(3, {0, 0, 4}, 0.5f, 1, 2);
    }
};

TEST_F(ThreeDyes, ReturnTheConstructedAmounts) {
    // Amounts 0.5, 1.5, 0.2 give yellow 2 x 0.5 / 1, red 3 x 1.5 / 2, blue 4 x 0.2 / 0.5.
    standardOf(RowAmounts{});
    const auto r = solveThreeDyesKept(recipe, unit, standardNorm, {1.0f, 2.25f, 1.6f}, best);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->amounts[1], 0.5f, 1e-5);
    EXPECT_NEAR(r->amounts[2], 1.5f, 1e-5);
    EXPECT_NEAR(r->amounts[3], 0.2f, 1e-5);
}

TEST_F(ThreeDyes, AKeptRowAtTwiceItsLevelConcentrationIsTakenTwiceFromTheTargets) {
    // Row 4 (no usable level for a triple of its own: its strengths are grey) kept at 2.0 with
    // level concentration 1: it contributes 2 x (1, 1, 1), so targets (3, 4.25, 3.6) leave the
    // constructed amounts for rows 1 to 3.
    setRow(4, {1, 1, 1}, 1.0f, 2.0f, 0);
    RowAmounts amounts;
    amounts[1] = 0.5f, amounts[2] = 1.5f, amounts[3] = 0.2f, amounts[4] = 2.0f;
    standardOf(amounts);
    const auto r = solveThreeDyesKept(recipe, unit, standardNorm, {3.0f, 4.25f, 3.6f}, best);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->triple, (std::array<int, 3>{1, 2, 3}));
    EXPECT_NEAR(r->amounts[1], 0.5f, 1e-5);
    EXPECT_NEAR(r->amounts[2], 1.5f, 1e-5);
    EXPECT_NEAR(r->amounts[3], 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(r->amounts[4], 2.0f);
    EXPECT_NEAR(r->score, 0.0f, 1e-3);
    for (int i = 1; i <= 31; ++i) EXPECT_NEAR(best[i], standardNorm[i], 1e-3);
}

TEST_F(ThreeDyes, EqualScoresTakeTheEarlierTriple) {
    setRow(4, {2, 0, 0}, 1.0f, 0, 0);
    setRow(5, {0, 3, 0}, 2.0f, 0, 1);
    setRow(6, {0, 0, 4}, 0.5f, 0, 2);
    for (int r = 1; r <= 3; ++r) recipe.LoadedAmount[r] = 0;
    standardOf(RowAmounts{});
    const auto r = solveThreeDyesKept(recipe, unit, standardNorm, {1.0f, 2.25f, 1.6f}, best);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->triple, (std::array<int, 3>{1, 2, 3}));
}

TEST_F(ThreeDyes, ADyeSolvedToExactlyZeroIsAccepted) {
    standardOf(RowAmounts{});
    const auto r = solveThreeDyesKept(recipe, unit, standardNorm, {1.0f, 2.25f, 0.0f}, best);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->amounts[3], 0.0f);
    EXPECT_NEAR(r->amounts[1], 0.5f, 1e-5);
}

TEST_F(ThreeDyes, FewerThanThreeUsableRowsOrANegativeAmountGiveNothing) {
    standardOf(RowAmounts{});
    EXPECT_FALSE(solveThreeDyesKept(recipe, unit, standardNorm, {-1.0f, 2.25f, 1.6f}, best));
    recipe.RowUsable = "110000000";
    EXPECT_FALSE(solveThreeDyesKept(recipe, unit, standardNorm, {1.0f, 2.25f, 1.6f}, best));
}

}  // namespace
}  // namespace tinctor::engine
