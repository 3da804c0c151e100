// The hue-circle description of a recipe: points of recipes against the depth scale worked
// out by hand, the shown depth limits, the three-dye solve against a linear system whose
// answer is known, the reading of triad captions and the move to a wanted difference.
#include "engine/huecircle/recipe_description.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/hue_circle_difference.h"
#include "engine/state/working_state.h"

namespace tinctor::engine::test {
namespace {

// The depth step of a total primary amount t: v(x) = 10 x 0.892^(67 - x) - 0.004.
double stepOf(double t) { return 67.0 - std::log((t + 0.004) / 10.0) / std::log(0.892); }
double totalAt(double step) { return 10.0 * std::pow(0.892, 67.0 - step) - 0.004; }

RowYrbTable table(std::initializer_list<RowStrength> rows) {
    RowYrbTable t;
    int r = 1;
    for (const RowStrength& s : rows) t[r++] = s;
    return t;
}
DescriptionAmounts amounts(std::initializer_list<float> a) {
    DescriptionAmounts out;
    int r = 1;
    for (float v : a) out[r++] = v;
    return out;
}

TEST(RecipePoint, GreyAndPrimaryRecipesLieWhereTheDepthScaleAndTheHueCirclePutThem) {
    // A grey dye (equal strengths 1/3 each at 2 %) used at 2 %: total 1, chroma 0.
    const DchPoint grey = recipePoint(table({{1 / 3.f, 1 / 3.f, 1 / 3.f, 2}}), amounts({2}));
    EXPECT_NEAR(grey.D, stepOf(1.0), 0.01);  // 46.89
    EXPECT_NEAR(grey.C, 0, 0.01);
    // Pure yellow and pure red strengths: hues 0 and 120 at full chroma; half the reference
    // amount halves the total.
    const DchPoint yellow = recipePoint(table({{0.5f, 0, 0, 1}}), amounts({0.5f}));
    EXPECT_NEAR(yellow.H, 0, 0.1);
    EXPECT_NEAR(yellow.C, 100, 0.1);
    EXPECT_NEAR(yellow.D, stepOf(0.25), 0.01);
    const DchPoint red = recipePoint(table({{0, 2, 0, 1}}), amounts({1}));
    EXPECT_NEAR(red.H, 120, 0.1);
    EXPECT_NEAR(red.D, stepOf(2.0), 0.01);
}

TEST(RecipePoint, ADyeAtItsReferenceAmountGivesItsStoredPoint) {
    const RowStrength dye = strengthsOfPoint(40, 60, 200, 0.8f);
    const DchPoint p = recipePoint(table({dye}), amounts({0.8f}));
    EXPECT_NEAR(p.D, 40, 0.01);
    EXPECT_NEAR(p.C, 60, 0.05);
    EXPECT_NEAR(p.H, 200, 0.05);
}

TEST(RecipePoint, RowsWithoutAmountOrReferenceLeaveThePointAlone) {
    const RowStrength a{0.3f, 0.1f, 0.2f, 1};
    const DchPoint alone = recipePoint(table({a}), amounts({1}));
    for (const auto& [extra, amount] : {std::pair{RowStrength{5, 0, 0, 0}, 1.0f}, std::pair{RowStrength{5, 0, 0, 1}, 0.0f},
                                        std::pair{RowStrength{5, 0, 0, 1}, -0.3f}}) {
        const DchPoint p = recipePoint(table({a, extra}), amounts({1, amount}));
        EXPECT_EQ(p.D, alone.D);
        EXPECT_EQ(p.C, alone.C);
        EXPECT_EQ(p.H, alone.H);
    }
}

TEST(RecipePoint, ShownDepthsAreLimitedTo12And58AndTheTopOfTheScaleIsTheDeepestStep) {
    const auto greyOf = [](double total) { return RowStrength{float(total / 3), float(total / 3), float(total / 3), 1}; };
    colour::DiagramGeometry g;
    g[0] = g[1] = 4028, g[2] = 3624.75f;
    const struct {
        double total;
        float shown;
    } cases[] = {{totalAt(63), 58}, {totalAt(8), 12}, {12.0, 58}, {0.0, 12}, {totalAt(30), 30}};
    for (const auto& c : cases) {
        const Description d = describeRecipes(table({greyOf(c.total)}), amounts({1}), amounts({1}), g);
        EXPECT_NEAR(d.used.D, c.shown, 0.01) << c.total;
        EXPECT_NEAR(d.adjusted.D, c.shown, 0.01) << c.total;
    }
    // Above the scale the point is the deepest step, whatever was computed before.
    EXPECT_EQ(recipePoint(table({greyOf(12)}), amounts({1})).D, DeepestStep);
}

TEST(TriadCaption, OnlyThreeDigitsOneToNineNameATriad) {
    const auto t = triadFromCaption(" 135 ");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->r1, 1);
    EXPECT_EQ(t->r2, 3);
    EXPECT_EQ(t->r3, 5);
    for (const char* bad : {"", "13", "1355", "105", "1a5", "-12", "   "}) EXPECT_FALSE(triadFromCaption(bad)) << bad;
}

// Three nearly pure primary dyes and a kept fourth row: the amounts that reach the point of
// a recipe made by hand come back, the fourth row keeps its used amount.
TEST(SolveForPoint, TheTriadReachesThePointWhileTheOtherRowsKeepTheirUsedAmounts) {
    const RowYrbTable t = table({{1.0f, 0.1f, 0, 2}, {0.1f, 1.0f, 0, 1}, {0, 0.2f, 1.0f, 1}, {0.3f, 0.3f, 0.3f, 1}});
    // By hand: 0.4 of row 1 (0.2 of its reference), 0.3 of row 2, 0.2 of row 3, 0.5 of row 4.
    const float Y = 0.2f * 1.0f + 0.3f * 0.1f + 0.5f * 0.3f;
    const float R = 0.2f * 0.1f + 0.3f * 1.0f + 0.2f * 0.2f + 0.5f * 0.3f;
    const float B = 0.2f * 1.0f + 0.5f * 0.3f;
    RowYrbTable sum;
    sum[1] = RowStrength{Y, R, B, 1};
    const DchPoint target = recipePoint(sum, amounts({1}));
    DescriptionAmounts out;
    ASSERT_TRUE(solveForPoint(t, target, Triad{}, amounts({9, 9, 9, 0.5f}), amounts({1, 1, 1, 1}), out));
    EXPECT_NEAR(out[1], 0.4, 0.002);
    EXPECT_NEAR(out[2], 0.3, 0.002);
    EXPECT_NEAR(out[3], 0.2, 0.002);
    EXPECT_EQ(out[4], 0.5f);
    // A row without a usable level does not count as kept and gets 0.
    DescriptionAmounts unusable;
    ASSERT_TRUE(solveForPoint(t, target, Triad{}, amounts({9, 9, 9, 0.5f}), amounts({1, 1, 1, 0}), unusable));
    EXPECT_EQ(unusable[4], 0.0f);
    EXPECT_GT(unusable[1], 0.4f);  // the triad now carries row 4's share
}

TEST(SolveForPoint, ATriadRowWithoutReferenceAmountSolvesNothing) {
    const RowYrbTable t = table({{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 1}});
    DescriptionAmounts out = amounts({7, 7, 7});
    EXPECT_FALSE(solveForPoint(t, DchPoint{30, 20, 100}, Triad{}, amounts({1, 1, 1}), amounts({1, 1, 1}), out));
    EXPECT_EQ(out[1], 7.0f);
    EXPECT_EQ(out[2], 7.0f);
}

TEST(AmountBox, OnlyAmountsAboveZeroAreShownWithFiveDecimals) {
    EXPECT_EQ(amountBoxText(-0.2f), "");
    EXPECT_EQ(amountBoxText(0), "");
    EXPECT_EQ(amountBoxText(0.2f), "0.20000");
    EXPECT_EQ(amountBoxText(1.234567f), "1.23457");
}

TEST(Move, EqualPointsGiveNoDirectionAndAClickedHueMovesToTheWantedTotal) {
    colour::DiagramGeometry g;
    g[0] = g[1] = 4028, g[2] = 3624.75f;
    const RowYrbTable t = table({{0.5f, 0.3f, 0.2f, 1}});
    const Description same = describeRecipes(t, amounts({1}), amounts({1}), g);
    EXPECT_EQ(same.rimHue, colour::HueCircleNoResult);
    EXPECT_FALSE(movedPoint(g, same.used, same.adjusted, 2, 0, same.rimHue));
    for (float hue : {0.f, 120.f, 250.f}) {
        const auto p = movedPoint(g, same.used, same.adjusted, 2.0f, 0, hue);
        ASSERT_TRUE(p) << hue;
        float chromatic = 0, depthPart = 0, total = 0;
        colour::SolidColourDifference(same.used.H, same.used.C, same.used.D, p->H, p->C, p->D, chromatic, depthPart,
                                      total);
        EXPECT_NEAR(total, 2.0, 0.01) << hue;
    }
}

}  // namespace
}  // namespace tinctor::engine::test

namespace tinctor::engine::test {
namespace {

TEST(RankTriads, ARankingThatWritesNothingShowsAnEmptyTableAndClearsTheTriadRows) {
    WorkingState& s = shared();
    s = WorkingState{};
    for (int r = 1; r <= 12; ++r) s.TriadRows[r] = 7;
    s.TriadCodes = "010203040506";  // a previous recipe's triads; no standard now
    const TriadTable t = rankTriads();
    EXPECT_EQ(t.count, 0);
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(s.TriadRows[r], 0) << r;
}

}  // namespace
}  // namespace tinctor::engine::test

#include "engine/records/list_files.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine::test {
namespace {

class DchData : public testing::WithTempRoot {};

// Two recipe dyes in the hue-circle dye data, one of them without a reference amount: both
// are found, the incomplete one marks the data as missing, the third row stays empty.
TEST_F(DchData, FoundDyesTakeTheStrengthsOfTheirStoredPoint) {
    WorkingState& s = shared();
    s = WorkingState{};
    s.DataRoot = "D:\\ZQ18VRL";
    std::filesystem::create_directories(dchDyePath().parent_path());
    const struct {
        int32_t record;
        const char* code;
        float D, C, H, reference;
    } stored[] = {{3, "R3", 30, 70, 110, 0.5f}, {9, "B3", 20, 40, 250, 0}};
    for (const auto& d : stored) {
        DchDyeRecord& b = listFiles().DchDyeBuffer;
        b = DchDyeRecord{};
        b.Code = d.code, b.Depth = d.D, b.Chroma = d.C, b.Hue = d.H, b.ReferenceAmount = d.reference;
        int32_t r = d.record;
        ASSERT_TRUE(DchDyeFile(2, r, ""));
    }
    platform::Bounded<std::string, 1, 9> names;
    names[1] = "R3", names[2] = " B3 ", names[3] = "Y3";
    RowYrbTable t;
    t[3] = RowStrength{1, 1, 1, 1};  // left from an earlier table
    const DchDataStrengths found = strengthsFromDchData(names, t);
    EXPECT_EQ(found.found, 2);
    EXPECT_TRUE(found.missing);
    EXPECT_TRUE(found.complete[1]);
    EXPECT_FALSE(found.complete[2]);
    const DchPoint p = recipePoint(t, amounts({0.5f}));
    EXPECT_NEAR(p.D, 30, 0.01);
    EXPECT_NEAR(p.C, 70, 0.05);
    EXPECT_NEAR(p.H, 110, 0.05);
    EXPECT_EQ(t[3].reference, 0.0f);
}

}  // namespace
}  // namespace tinctor::engine::test
