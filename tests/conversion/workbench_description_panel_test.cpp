// The workbench's description panel headless: the start from the hand-over, the row buttons
// and steps, the move by total difference, a click on the hue circle, restore, and the
// refusals. Test dyes Alpha, Beta and Gamma each with a level at its amount, so the loaded
// recipe is exactly column A and the strengths are linear in the amounts.
#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <memory>

#include "conversion/recipe_workbench.h"
#include "tests/conversion/conversion_fixture.h"
#include "platform/format_pattern.h"
#include "ui/busy_state.h"
#include "ui/palette.h"
#include "ui/twips.h"

namespace tinctor::conversion::test {
namespace {

using engine::shared;
using testing::click;

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
int foreOf(const QWidget& w) { return int(w.palette().color(w.foregroundRole()).rgb() & 0xffffff); }
int backOf(const QWidget& w) { return int(w.palette().color(w.backgroundRole()).rgb() & 0xffffff); }
int qbOf(int n) { return int(ui::qb(n).rgb() & 0xffffff); }
float numberOf(const QWidget& w) { return std::stof("0" + textOf(w) + " "); }

class Description : public ConversionData {
protected:
    void start(const char* code1 = "Alpha") {
        install(true);
        if (IsSkipped()) return;
        handOverTestRecipe(code1);
        w = std::make_unique<SWAP9>();
        w->Show();
        w->noteActivated();
    }
    void TearDown() override {
        w.reset();
        ConversionData::TearDown();
    }
    // Strength sum of row r's level (its amount equals its level concentration).
    float rowSum(int r) const { return w->Loaded.RowStrengths[static_cast<size_t>(r)].sum(); }
    void clickPicture(double xTwips, double yTwips) {
        QWidget* p = w->Picture1[1];
        const QPointF at(ui::px(xTwips), ui::px(yTwips));
        QMouseEvent move(QEvent::MouseMove, at, p->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(p, &move);
        QMouseEvent press(QEvent::MouseButtonPress, at, p->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(p, &press);
    }
    std::unique_ptr<SWAP9> w;
};

TEST_F(Description, AdjustedAmountsEqualToColumnAShowNoChange) {
    start();
    if (IsSkipped()) return;
    EXPECT_EQ(w->Loaded.RowUsable, "111000000");
    EXPECT_EQ(textOf(w->Label16[0]), "1.0");
    EXPECT_EQ(textOf(w->Label16[1]), "0.5");
    EXPECT_EQ(textOf(w->Label16[2]), "0.25");
    EXPECT_EQ(textOf(w->Label16[3]), "");
    EXPECT_NEAR(w->StartStrengthSum, rowSum(1) + rowSum(2) + rowSum(3), 1e-4f * w->StartStrengthSum);
    EXPECT_FLOAT_EQ(w->MovedPoint.D, w->StartPoint.D);
    EXPECT_EQ(textOf(w->Label1[69]), "100.0");
    EXPECT_EQ(foreOf(w->Label1[70]), qbOf(8));
    EXPECT_EQ(foreOf(w->Label1[78]), qbOf(8));
    EXPECT_EQ(textOf(w->Text1[27]), "0.000");
    // The standard's smallest point is 31 %: its depth level.
    EXPECT_EQ(textOf(w->Label1[72]), platform::formatPattern(w->StartPoint.D, "#0.00"));
    EXPECT_GT(w->StartPoint.D, 0.0f);
}

TEST_F(Description, ARowButtonMovesByAtMostOneAndDescribesTheNewStrength) {
    start();
    if (IsSkipped()) return;
    click(&w->Label17[6]);  // step 5: a row moves by 1
    click(&w->Command1[31]);
    EXPECT_EQ(textOf(w->Label16[0]), "2.0000");
    // One more level of Alpha: the strength sum S + s1 over S, in percent.
    const float S = w->StartStrengthSum;
    EXPECT_NEAR(numberOf(w->Label1[69]), 100 * (S + rowSum(1)) / S, 0.06f);
    EXPECT_EQ(foreOf(w->Label1[70]), qbOf(11));  // darker
    EXPECT_EQ(foreOf(w->Label1[78]), qbOf(8));
    click(&w->Command1[42]);  // row 2 "-": 0.5 - 1 stops at 0
    EXPECT_EQ(textOf(w->Label16[1]), "0.00000");
    // Rows 7 and 9 (buttons 38 and 40): only a row with a main-window dye moves.
    click(&w->Command1[38]);
    EXPECT_EQ(textOf(w->Label16[6]), "");
    shared().TransferDyeCodes[7] = "Alpha";
    shared().TransferDyeCodes[9] = "Beta";
    click(&w->Command1[38]);
    click(&w->Command1[40]);
    EXPECT_EQ(textOf(w->Label16[6]), "1.0000");
    EXPECT_EQ(textOf(w->Label16[8]), "1.0000");
    EXPECT_EQ(textOf(w->Label16[7]), "");
}

TEST_F(Description, RestoreSolvesTheStartBackToColumnA) {
    start();
    if (IsSkipped()) return;
    click(&w->Label17[5]);
    click(&w->Command1[31]);
    click(&w->Command1[37]);
    // m001 describes the hand-over, M003 solves the only triple for its point.
    EXPECT_NEAR(numberOf(w->Label16[0]), 1.0f, 2e-3f);
    EXPECT_NEAR(numberOf(w->Label16[1]), 0.5f, 2e-3f);
    EXPECT_NEAR(numberOf(w->Label16[2]), 0.25f, 2e-3f);
    EXPECT_EQ(textOf(w->Label16[0]).size(), 7u);  // "1.00000"
}

TEST_F(Description, TheTotalButtonMovesToTheWantedTotalAlongTheDirection) {
    start();
    if (IsSkipped()) return;
    w->Text1[29].setText("90.0");
    click(&w->Label17[5]);   // step 1
    click(&w->Command1[7]);  // total 0 + 1
    EXPECT_NEAR(numberOf(w->Text1[27]), 1.0f, 0.002f);
    EXPECT_NEAR(w->MovedPoint.D, w->StartPoint.D, 1e-5f);
    // The line from the start toward the rim point at 90 meets the rim there.
    EXPECT_NEAR(numberOf(w->Text1[29]), 90.0f, 1.0f);
    // A new recipe was solved for the moved point: not the hand-over any more.
    EXPECT_NE(textOf(w->Label16[0]), "1.0");
}

TEST_F(Description, NoRimDirectionIsRefusedUntilAButtonBringsItBack) {
    start();
    if (IsSkipped()) return;
    const float movedH = w->MovedPoint.H;
    w->Text1[29].setText("-999.0");
    click(&w->Command1[7]);
    EXPECT_EQ(backOf(w->Text1[29]), qbOf(13));
    EXPECT_FLOAT_EQ(w->MovedPoint.H, movedH);
    EXPECT_EQ(textOf(w->Text1[27]), "0.10");  // the total stepped, the move refused
    click(&w->Command1[11]);                  // -999 + 1 by whole turns: 82
    EXPECT_EQ(backOf(w->Text1[29]), qbOf(15));
    EXPECT_NEAR(numberOf(w->Text1[27]), 0.1f, 0.002f);
}

TEST_F(Description, AClickOnTheHueCircleSetsTheDirectionFromTheMousePosition) {
    start();
    if (IsSkipped()) return;
    w->Text1[27].setText("2");
    const double c = 4277.5, R = 3849.75;
    clickPicture(c, c + 0.6 * R);  // straight below the centre: hue 180
    EXPECT_NEAR(w->LastMouseY, ui::twips(ui::px(c + 0.6 * R)), 0.5f);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0f, 1.0f);
    EXPECT_NEAR(numberOf(w->Text1[27]), 2.0f, 0.002f);
}

// Adjusted amounts equal to column A are no move: the rim search finds no rim point, and the
// direction box must not show its marker as a hue. A click on the hue circle with a wanted total
// of 0 moves nothing but keeps the clicked direction, which the next total then walks along.
TEST_F(Description, WithoutAMoveTheDirectionBoxKeepsTheClickedHueForTheNextTotal) {
    start();
    if (IsSkipped()) return;
    EXPECT_EQ(textOf(w->Text1[29]), "");
    const float startH = w->StartPoint.H, startC = w->StartPoint.C;
    const double c = 4277.5, R = 3849.75;
    clickPicture(c, c + 0.6 * R);  // straight below the centre: hue 180
    EXPECT_NEAR(numberOf(w->Text1[27]), 0.0f, 0.005f);  // the start, to a whole picture unit
    EXPECT_NEAR(w->MovedPoint.H, startH, 0.5f);
    EXPECT_NEAR(w->MovedPoint.C, startC, 0.1f);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0f, 1.0f) << textOf(w->Text1[29]);
    click(&w->Label17[5]);   // step 1
    click(&w->Command1[7]);  // total 0 + 1
    EXPECT_NEAR(numberOf(w->Text1[27]), 1.0f, 0.002f);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0f, 1.0f) << "the move went toward the clicked hue";
    EXPECT_GT(std::hypot(w->MovedPoint.C - startC, w->MovedPoint.H - startH), 0.01f);
}

TEST_F(Description, ClicksWhileTheMoveRunsAreRefused) {
    start();
    if (IsSkipped()) return;
    const std::string before = textOf(w->Label16[0]);
    const int refused = w->busyState().refusedClicks();
    {
        ui::BusyScope busy(w->busyState());
        click(&w->Command1[31]);
        clickPicture(4277.5, 1000);
    }
    EXPECT_EQ(textOf(w->Label16[0]), before);
    EXPECT_GE(w->busyState().refusedClicks(), refused + 1);
    EXPECT_EQ(backOf(*w->Picture1[1]), qbOf(13));
}

TEST_F(Description, TheMovedPointButtonsKeepChromaAndHueInRange) {
    start();
    if (IsSkipped()) return;
    click(&w->Label17[6]);  // step 5: chroma by 1, hue by 5
    w->MovedPoint.C = 89.5f;
    click(&w->Command1[15]);
    EXPECT_EQ(textOf(w->Label1[76]), "90.00");
    w->MovedPoint.H = 357.0f;
    click(&w->Command1[17]);
    EXPECT_EQ(textOf(w->Label1[77]), "2.0");
    click(&w->Label17[5]);  // step 1
    w->MovedPoint.D = 59.5f;
    click(&w->Command1[9]);
    EXPECT_EQ(textOf(w->Label1[75]), "60.00");
    // The depth row of the moved point stays disabled.
    EXPECT_FALSE(w->Command1[13].isEnabled());
    EXPECT_FALSE(w->Command1[14].isEnabled());
    // Adjusted amounts of 99.5 + 1 and the text of each range.
    w->showPanelAmount(1, 99.5f, "99.5");
    click(&w->Command1[31]);
    EXPECT_EQ(textOf(w->Label16[0]), "100.000");
}

TEST_F(Description, AClickDuringTheLineSearchIsRefused) {
    start();
    if (IsSkipped()) return;
    const int refused = w->busyState().refusedClicks();
    shared().TransferDyeCodes[4] = "Alpha";
    int pumps = 0, during = 0;
    w->pumpEvents = [&] {
        if (pumps++ != 0) return;
        click(&w->Command1[34]);  // row 4 "+" while the move runs
        during = backOf(w->Command1[34]);
    };
    w->Text1[29].setText("90.0");
    click(&w->Label17[5]);
    click(&w->Command1[7]);
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(during, qbOf(13));
    EXPECT_NE(backOf(w->Command1[34]), qbOf(13)) << "the refusal goes with the search";
    EXPECT_EQ(w->busyState().refusedClicks(), refused + 1);
    EXPECT_NEAR(numberOf(w->Text1[27]), 1.0f, 0.002f);  // the move itself went through
}

TEST_F(Description, ADepthChangeOfFiveThousandthsShowsNoChange) {
    start();
    if (IsSkipped()) return;
    w->Text1[29].setText("90.0");
    click(&w->Label17[2]);  // step 0.001
    for (int k = 0; k < 5; ++k) click(&w->Command1[9]);
    EXPECT_NEAR(w->MovedPoint.D - w->StartPoint.D, 0.005f, 1e-4f);
    EXPECT_EQ(textOf(w->Label1[69]), "100.0");
    EXPECT_EQ(foreOf(w->Label1[70]), qbOf(8));
    EXPECT_EQ(foreOf(w->Label1[78]), qbOf(8));
    // 1.3 x 0.005: the depth part of the difference.
    EXPECT_NEAR(numberOf(w->Text1[28]), 0.0065f, 0.0006f);
}

TEST_F(Description, AColumnWithoutStrengthShowsDashes) {
    start("Nosuch");
    if (IsSkipped()) return;
    shared().TransferDyeCodes[2] = shared().TransferDyeCodes[3] = "Nosuch";
    w->Text1[10].setText("");
    w->Text1[11].setText("");
    click(&w->Command1[37]);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(textOf(w->Label16[r]), "-") << r;
}

}  // namespace
}  // namespace tinctor::conversion::test
