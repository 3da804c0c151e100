// A tool window computes only from what it was handed at its opening: once the main window's
// grid moved (a dye typed into it, another standard measured, another round of the job put on
// it), the window's controls still give the figures they gave on its own job, and its confirm
// is refused; its drop starts it again from the grid as it then stands. Walked through the real
// program over the README's first match: the description window, the workbench and its
// description panel, the correction window.
#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "huecircle/description_window.h"
#include "tests/app/grid_moved_fixture.h"
#include "ui/picture_box.h"

namespace tinctor::app::readme {
namespace own_job_windows {

class OwnJobWindows : public GridMovedWalk {
protected:
    // The dyed first match with two rounds on file: the first as dyed, the second after a
    // correction confirmed on it (its corrected recipe another). The job is loaded again from
    // its row, the first round on display.
    void twoRoundsOnFile() {
        ASSERT_NO_FATAL_FAILURE(dyedJobReloaded());
        correction::KSSKSS* k = openCorrection();
        ASSERT_TRUE(k);
        for (int i = 0; i < 5; ++i) testing::click(&k->Command1[1]);  // "+" on row 1, five steps
        testing::click(&k->Command1[23]);                               // its confirm
        settleMain();
        ASSERT_FALSE(k->isVisible());
        testing::click(&main->Command1[GridMainSave]);  // the second round
        settleMain();
        press(jobRow("BR-001"));
        settleMain();
        ASSERT_NE(textOf(main->Label1[64]), "") << "a second round on file";
        testing::click(&main->Label18[0]);
        settleMain();
    }
    // The correction window's corrected amounts of rows 1-3 and the figures beside them.
    static std::vector<std::string> correctionFigures(const correction::KSSKSS& k) {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(k.Label16[r - 1]));
        for (int i : {76, 78, 80, 82, 84}) out.push_back(textOf(k.Label2[i]));
        return out;
    }
    // A fourth dye typed into the main window's grid: the job's recipe moves under the open
    // windows (its unit K/S and levels with it).
    void addAFourthDye() {
        type(&main->Text1[10], "Navy R");
        type(&main->Text1[19], "0.05");
        settleMain();
        ASSERT_EQ(textOf(main->Text1[10]), "Navy R");
    }
    // Another standard measured on the main window: its curves are another job's.
    void measureAnotherStandard() {
        measureInMain("trial_dyeing.txt", "Standard");
        settleMain();
    }
    // The window comes forward again, as the colourist clicks it.
    static void backTo(QWidget* window) {
        window->activateWindow();
        QApplication::processEvents();
    }
    // What `form` shows after each of `uses` (clicks of its controls), in turn.
    static std::vector<std::vector<std::string>> readingsAfter(const ui::Form& form, const std::vector<ui::PictureBox*>& pictures,
                                                               const std::vector<std::function<void()>>& uses) {
        std::vector<std::vector<std::string>> out;
        for (const auto& use : uses) {
            use();
            out.push_back(readingOf(form, pictures));
        }
        return out;
    }
    // What `form` shows after each of `uses` on the job it was handed; `drop` then drops that
    // work, `move` moves the main window's grid, and the same uses, the window brought forward
    // again, show the same.
    void expectTheSameAfterTheMove(ui::Form& form, const std::vector<ui::PictureBox*>& pictures,
                                   const std::vector<std::function<void()>>& uses, const std::function<void()>& drop,
                                   const std::function<void()>& move) {
        const auto onItsJob = readingsAfter(form, pictures, uses);
        drop();
        ASSERT_FALSE(form.holdsUnfiledWork());
        ASSERT_NO_FATAL_FAILURE(move());
        backTo(&form);
        const auto afterTheMove = readingsAfter(form, pictures, uses);
        for (size_t k = 0; k < uses.size(); ++k)
            EXPECT_EQ(firstDifference(onItsJob[k], afterTheMove[k]), "") << "use " << k << " after the grid moved";
    }
    // A confirm over the moved grid: refused where it was asked for, the title saying why, the
    // grid as it stood.
    void expectRefused(QWidget* window, QWidget* confirm, int heldText) {
        const std::vector<std::string> before = gridCells();
        testing::click(confirm);
        settleMain();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(magenta(confirm));
        EXPECT_TRUE(window->windowTitle().contains(QString::fromStdString(colour::captionText(heldText))))
            << window->windowTitle().toStdString();
        EXPECT_EQ(gridCells(), before);
    }
};

// The description window opened on the dyed first match; a fourth dye then typed into the main
// window's grid. Its correction page, its addition page and a "+" on them give what they gave on
// the job it was handed, and its OK is refused.
TEST_F(OwnJobWindows, TheDescriptionWindowComputesFromItsOwnJobAfterTheGridMoved) {
    firstMatch(true);
    settleMain();
    auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
    ASSERT_TRUE(d);
    const std::vector<ui::PictureBox*> pictures = {d->Picture1, d->Picture2};
    const std::vector<std::function<void()>> uses = {
        [d] { testing::click(&d->Label2[65]); },   // the correction page, by colour difference
        [d] { testing::click(&d->Label2[139]); },  // the addition page
        [d] { testing::click(&d->Command1[1]); },  // "+" on row 1
    };
    ASSERT_NO_FATAL_FAILURE(expectTheSameAfterTheMove(*d, pictures, uses, [d] { testing::click(&d->Command1[23]); },
                                                      [this] { addAFourthDye(); }));  // "0" drops the moves
    expectRefused(d, &d->Command1[24], ui::HeldForMovedGridText);
}

// The workbench opened on the dyed first match; another standard then measured on the main
// window. A substitute's solve and the description panel's steps and start give what they gave
// on the job it was handed, and both its confirms are refused.
TEST_F(OwnJobWindows, TheWorkbenchComputesFromItsOwnJobAfterTheGridMoved) {
    firstMatch(true);
    settleMain();
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[GridConvertButton]));
    ASSERT_TRUE(bench);
    QApplication::processEvents();
    const std::vector<ui::PictureBox*> pictures(bench->Picture1.begin(), bench->Picture1.end());
    const std::vector<std::function<void()>> uses = {
        [bench] {
            type(&bench->Text1[20], "Navy R");  // column B's third dye another
            testing::click(&bench->Command1[6]);  // Calculate
        },
        [bench] { testing::click(&bench->Command1[31]); },  // the panel's row 1 up a step
        [bench] { testing::click(&bench->Command1[37]); },  // the panel started again from column A
        [bench] { testing::click(&bench->Command1[15]); },  // the moved colour's chroma up a step
    };
    ASSERT_NO_FATAL_FAILURE(expectTheSameAfterTheMove(*bench, pictures, uses, [bench] { testing::click(captioned(bench, "Cls")); },
                                                      [this] { measureAnotherStandard(); }));
    expectRefused(bench, &bench->Command1[1], ui::HeldForAnotherJobText);  // OK: column B
    expectRefused(bench, &bench->Command1[4], ui::HeldForAnotherJobText);  // the panel's confirm
}

// The workbench opened on the dyed first match, a fourth dye then typed into the main window's
// grid: its OK is refused; its "Cls" starts it again from the grid as it now stands, reading as
// a workbench opened afresh on that grid, and its OK then goes over.
TEST_F(OwnJobWindows, TheWorkbenchsClsStartsFromTheMovedGrid) {
    firstMatch(true);
    settleMain();
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[GridConvertButton]));
    ASSERT_TRUE(bench);
    ASSERT_NO_FATAL_FAILURE(addAFourthDye());
    backTo(bench);
    expectRefused(bench, &bench->Command1[1], ui::HeldForMovedGridText);
    testing::click(captioned(bench, "Cls"));
    QApplication::processEvents();
    EXPECT_EQ(textOf(bench->Text1[3]), "Navy R") << "column A's fourth row: the dye typed";
    EXPECT_FALSE(titleNamesMovedGrid(bench)) << bench->windowTitle().toStdString();
    const std::vector<ui::PictureBox*> pictures(bench->Picture1.begin(), bench->Picture1.end());
    const std::vector<std::string> afterCls = readingOf(*bench, pictures);
    testing::click(&bench->Command1[0]);  // END
    ASSERT_FALSE(bench->isVisible());
    settleMain();
    ASSERT_EQ(clickOpens(&main->Command1[GridConvertButton]), bench);
    QApplication::processEvents();
    EXPECT_EQ(firstDifference(readingOf(*bench, pictures), afterCls), "") << "a fresh opening on the same grid";
    testing::click(&bench->Command1[1]);  // OK
    settleMain();
    EXPECT_FALSE(bench->isVisible()) << "the OK after the drop went over";
}

// The correction window opened on the first round; the second round then put on the main
// window. Its "+" gives the figures the same "+" gave on its own round, not the second's.
TEST_F(OwnJobWindows, TheCorrectionWindowOnAnEarlierRoundComputesFromThatRound) {
    ASSERT_NO_FATAL_FAILURE(twoRoundsOnFile());
    const std::vector<std::string> roundOne = gridCells();
    correction::KSSKSS* k = openCorrection();
    ASSERT_TRUE(k);
    testing::click(&k->Command1[1]);
    const std::vector<std::string> onItsRound = correctionFigures(*k);
    testing::click(&k->Command1[22]);  // CLS: no work, so the main window may go on
    ASSERT_FALSE(k->holdsUnfiledWork());

    testing::click(&main->Label18[1]);  // the second round
    settleMain();
    const std::vector<std::string> roundTwo = gridCells();
    ASSERT_NE(roundTwo, roundOne) << "the second round's grid reads otherwise";
    k->activateWindow();
    QApplication::processEvents();
    testing::click(&k->Command1[1]);
    EXPECT_EQ(correctionFigures(*k), onItsRound) << "the \"+\" computes from the window's own round";
    testing::click(&k->Command1[23]);
    settleMain();
    EXPECT_TRUE(k->isVisible());
    EXPECT_TRUE(magenta(&k->Command1[23]));
    EXPECT_EQ(gridCells(), roundTwo) << "nothing of the first round reached the second";
}

}  // namespace own_job_windows
}  // namespace tinctor::app::readme
