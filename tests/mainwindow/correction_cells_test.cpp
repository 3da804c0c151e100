// What the dyer reads after a correction stays true to the cells beside it: the weighed
// amounts and the cost follow the fixed rows' additions and corrected recipe, and a later
// calculation leaves no figure of the earlier correction behind.
#include "tests/mainwindow/workflow_fixture.h"
#include "mainwindow/recipe_cells.h"
#include "ui/curve_plot.h"
#include "ui/hue_circle.h"
#include "ui/picture_box.h"
#include "ui/twips.h"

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

// The curve graph's empty grid and the empty hue circle are copied from pictures kept from
// earlier calculations: the window after a VRL shows, pixel for pixel, what it shows with
// both drawn afresh, after each change a kept picture could miss: the first calculation, the
// language, the curve graph's full scale and the size of the curve graph.
TEST_F(CorrectionCells, KeptGridAndCircleShowWhatFreshDrawingsShow) {
    correctWeakDyeing(Adjust);
    struct Shown {
        QImage curves, circle, window;
    };
    auto vrl = [&](bool kept) {
        ui::curveGridCacheEnabled() = kept;
        ui::hueCircleCacheEnabled() = kept;
        testing::click(&w->Command1[Vrl]);
        Shown shown{w->Picture1->image().copy(), w->Picture2->image().copy(), w->grab().toImage()};
        ui::curveGridCacheEnabled() = true;
        ui::hueCircleCacheEnabled() = true;
        return shown;
    };
    auto expectSame = [&](const char* step) {
        const Shown fresh = vrl(false);
        for (int round = 0; round < 2; ++round) {  // the first may draw and keep, the second copies
            const Shown kept = vrl(true);
            EXPECT_EQ(kept.curves, fresh.curves) << step << " round " << round;
            EXPECT_EQ(kept.circle, fresh.circle) << step << " round " << round;
            EXPECT_EQ(kept.window, fresh.window) << step << " round " << round;
        }
        return fresh;
    };
    const Shown first = expectSame("first calculation");
    // The graph shows the grid's ground and the curves.
    EXPECT_EQ(first.curves.pixel(2, 2) & 0xffffff, ui::CurveGridBack & 0xffffff);
    EXPECT_GT(first.curves.size().width(), 300);

    w->LanguageCycle = 2;
    w->pvbvb();
    expectSame("language 2");
    w->LanguageCycle = 1;
    w->pvbvb();

    engine::shared().PlotScale = 150;
    const Shown rescaled = expectSame("full scale 150");
    EXPECT_NE(rescaled.curves, first.curves);  // the curves moved over the same grid

    const QRect place = w->Picture1->geometry();
    w->Picture1->setGeometryTwips(ui::twips(place.x()), ui::twips(place.y()), ui::twips(place.width() - 40),
                                  ui::twips(place.height() - 30));
    const Shown smaller = expectSame("smaller curve graph");
    EXPECT_EQ(smaller.curves.size(), QSize(place.width() - 40, place.height() - 30));
}

// The reflectance rows are read several times per calculation; a row read again gives the
// curve of the texts it shows now, as a fresh reading does, through changes of one cell, of
// the other row and of odd texts.
TEST_F(CorrectionCells, ARowReadAgainGivesTheCurveOfItsTextsNow) {
    auto set = [&](ui::LabelArray& row, int point, const char* text) { row[point - 1].setText(QString::fromLatin1(text)); };
    auto fresh = [&](const ui::LabelArray& row) {
        rowCurveMemoEnabled() = false;
        const Curve c = rowCurve(row);
        rowCurveMemoEnabled() = true;
        return c;
    };
    for (int i = 1; i <= 31; ++i) {
        set(w->Label17, i, QByteArray::number(2.5 * i).constData());
        set(w->Label20, i, QByteArray::number(i).constData());
    }
    const Curve first = rowCurve(w->Label17);
    EXPECT_EQ(first[4], 10.0f);
    EXPECT_EQ(rowCurve(w->Label20)[31], 31.0f);
    EXPECT_EQ(rowCurve(w->Label17), first);

    set(w->Label17, 5, " 99.5 ");
    EXPECT_EQ(rowCurve(w->Label17)[5], 99.5f);
    EXPECT_EQ(rowCurve(w->Label17), fresh(w->Label17));

    // Odd texts read as a fresh reading reads them: no number is 0.
    const char* odd[] = {"-", "---", "", "abc", "1e400", "nan", "12,5"};
    for (int k = 0; k < 7; ++k) set(w->Label20, 3 + k, odd[k]);
    const Curve oddRow = rowCurve(w->Label20);
    EXPECT_EQ(oddRow, fresh(w->Label20));
    EXPECT_EQ(oddRow[3], 0.0f);
    EXPECT_EQ(oddRow[6], 0.0f);
    for (int i = 1; i <= 31; ++i) EXPECT_TRUE(std::isfinite(oddRow[i])) << i;

    // The sample's row made the standard's texts reads as the standard; a third row pattern
    // leaves neither row's reading behind.
    for (int i = 1; i <= 31; ++i) w->Label20[i - 1].setText(w->Label17[i - 1].text());
    EXPECT_EQ(rowCurve(w->Label20), rowCurve(w->Label17));
    for (int i = 1; i <= 31; ++i) set(w->Label17, i, "40");
    EXPECT_EQ(rowCurve(w->Label17), fresh(w->Label17));
    EXPECT_EQ(rowCurve(w->Label17)[17], 40.0f);
    EXPECT_EQ(rowCurve(w->Label20), fresh(w->Label20));
}

}  // namespace
}  // namespace tinctor::mainwindow::test
