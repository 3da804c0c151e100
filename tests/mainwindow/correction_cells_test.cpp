// What the dyer reads after a correction stays true to the cells beside it: the weighed
// amounts and the cost follow the fixed rows' additions and corrected recipe, and a later
// calculation leaves no figure of the earlier correction behind.
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Adjust = 20, Addition = 57;

class CorrectionCells : public RecipeWorkflow {
protected:
    // Standard measured, three codes typed, VRL; fabric 10 kg; the chosen mode; a dyeing of
    // the predicted recipe at 80 % strength measured (which runs the correction).
    void correctWeakDyeing(int mode) {
        measure(StandardButton, standardCurve());
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[r - 1].name);
        testing::click(&w->Command1[Vrl]);
        type(3, "10");
        w->Label1_Click(mode);
        float levels[3] = {1.0f, 0.25f, 0.1f}, dyed[3];
        for (int r = 0; r < 3; ++r) dyed[r] = static_cast<float>(numberOf(w->Text1[16 + r]));
        measure(SampleButton, dyeing(levels, dyed, 0.8));
        ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    }
    // W = 10 kg, powder dyes: c % weighs 1000 x 10 x c / 100 = 100 c grams; nothing when the
    // source cell holds no amount above 0.
    void expectWeighedFrom(int firstSourceIndex) {
        for (int r = 1; r <= 3; ++r) {
            const double c = numberOf(w->Label8[firstSourceIndex + r]);
            if (c > 0) EXPECT_NEAR(numberOf(w->Label8[26 + r]), 100 * c, 0.002 + 1e-4 * 100 * c) << "row " << r;
            else EXPECT_EQ(textOf(w->Label8[26 + r]), "") << "row " << r;
        }
    }
};

TEST_F(CorrectionCells, FixedDyeInAdditionModeIsNotWeighed) {
    correctWeakDyeing(Addition);
    w->Label24_Click(0);  // row 1 fixed: it gets no addition
    testing::click(&w->Command1[Vrl]);
    EXPECT_EQ(textOf(w->Label8[0]), "---");
    for (int r = 2; r <= 3; ++r) EXPECT_GT(numberOf(w->Label8[r - 1]), 0) << r;
    expectWeighedFrom(-1);  // the additions Label8(r - 1)
}

TEST_F(CorrectionCells, FixedDyeInAdjustModeWeighsAndCostsTheShownCorrectedRecipe) {
    correctWeakDyeing(Adjust);
    w->Label24_Click(1);  // row 2 fixed: it keeps its dyed amount
    testing::click(&w->Command1[Vrl]);
    EXPECT_NEAR(numberOf(w->Label8[37]), numberOf(w->Text1[17]), 1e-4);
    expectWeighedFrom(35);  // the corrected recipe Label8(35 + r)
    double cost = 0;
    for (int r = 1; r <= 3; ++r) {
        const double c = numberOf(w->Label8[35 + r]);
        if (c > 0) cost += c / 100 * standardDyes()[r - 1].price;
    }
    EXPECT_NEAR(numberOf(w->Label1[55]), cost, 0.006);
}

TEST_F(CorrectionCells, LaterCalculationLeavesNoFigureOfTheCorrection) {
    correctWeakDyeing(Adjust);
    ASSERT_NE(textOf(w->Label1[97]), "");
    ASSERT_NE(textOf(w->Label8[83]), "");
    ASSERT_GT(numberOf(w->Label8[27]), 0);
    // The typed amounts taken away: the dyed sample itself becomes the target; that branch
    // computes no multiplier, no percentages and no weighed amounts.
    for (int r = 1; r <= 3; ++r) w->Text1[15 + r].setText("");
    testing::click(&w->Command1[Vrl]);
    ASSERT_GT(numberOf(w->Label8[36]) + numberOf(w->Label8[37]) + numberOf(w->Label8[38]), 0);
    EXPECT_EQ(textOf(w->Label1[97]), "");
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(textOf(w->Label8[82 + r]), "") << "row " << r;
        EXPECT_EQ(textOf(w->Label8[26 + r]), "") << "row " << r;
    }
    EXPECT_EQ(textOf(w->Label1[55]), "");
}

}  // namespace
}  // namespace tinctor::mainwindow::test
