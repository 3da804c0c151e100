// A tool window works on what it was handed at its opening, and its confirm lands only on the
// grid it was worked from. Walked through the real program over the README's first match:
// - three windows worked on one dyed job, the workbench's OK first: the correction window's
//   and the description window's confirms are refused (magenta, the title naming the moved
//   grid) and nothing the workbench handed over is undone, no round filed;
// - one window is enough: a dyed amount typed on the main window refuses the correction
//   window's confirm; its CLS starts it again from the grid as typed, whose confirm then hands
//   over what it shows;
// - a correction window left open while the main window shows another job computes its "+"
//   from its own job, exactly as before the other job came;
// - a drop leaves no figure of the dropped work: the correction window's empty rows show no
//   level an earlier job's dye left, the workbench after "Cls" reads as at its opening.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "huecircle/description_window.h"
#include "tests/app/grid_moved_fixture.h"
#include "ui/picture_box.h"

namespace tinctor::app::readme {
namespace grid_moved_confirm {

constexpr int ConvertButton = GridConvertButton, MainSave = GridMainSave, MainClear = GridMainClear;

class GridMovedConfirm : public GridMovedWalk {};

// Three windows worked on one dyed job; the workbench's OK comes first and wins.
TEST_F(GridMovedConfirm, TheFirstConfirmWinsAndNoLaterOneUndoesIt) {
    ASSERT_NO_FATAL_FAILURE(dyedJobReloaded());
    correction::KSSKSS* k = openCorrection();
    ASSERT_TRUE(k);
    testing::click(&k->Command1[1]);  // "+" on row 1
    auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
    ASSERT_TRUE(d);
    testing::click(&d->Command1[1]);  // "+" on row 1 of the adjusted recipe
    ASSERT_TRUE(k->holdsUnfiledWork() && d->holdsUnfiledWork());
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[ConvertButton]));
    ASSERT_TRUE(bench);
    type(&bench->Text1[20], "Navy R");  // column B's third dye another
    testing::click(&bench->Command1[6]);  // Calculate
    testing::click(&bench->Command1[1]);  // OK
    settleMain();
    ASSERT_FALSE(bench->isVisible()) << "the workbench's OK was taken";
    const std::vector<std::string> handed = gridCells();
    bool navy = false;
    for (const std::string& cell : handed) navy = navy || cell == "Navy R";
    ASSERT_TRUE(navy) << "the workbench handed Navy R over";
    const fs::path rounds = engine::roundFilePath(engine::archiveBook(), main->ArchiveMonthId);
    const auto roundBytes = fs::exists(rounds) ? fs::file_size(rounds) : 0;

    k->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(titleNamesMovedGrid(k)) << "coming back, the correction window says the grid moved: "
                                        << k->windowTitle().toStdString();
    testing::click(&k->Command1[23]);  // its confirm
    settleMain();
    EXPECT_TRUE(k->isVisible());
    EXPECT_TRUE(magenta(&k->Command1[23]));
    EXPECT_TRUE(titleNamesMovedGrid(k)) << k->windowTitle().toStdString();
    EXPECT_EQ(gridCells(), handed) << "the correction window's confirm undid the workbench's";

    d->activateWindow();
    QApplication::processEvents();
    testing::click(&d->Command1[24]);  // its OK, which would file the job
    settleMain();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(magenta(&d->Command1[24]));
    EXPECT_TRUE(titleNamesMovedGrid(d)) << d->windowTitle().toStdString();
    EXPECT_EQ(gridCells(), handed) << "the description window's OK undid the workbench's";
    EXPECT_EQ(fs::exists(rounds) ? fs::file_size(rounds) : 0, roundBytes) << "no round filed from a stale start";

    // The refusals as the colourist sees them, in each caption language.
    for (const char* language : {"en", "zh_hant", "zh_hans"}) {
        keepWithTitle(k, std::string("correction_window_grid_moved_") + language);
        keepWithTitle(d, std::string("colour_description_grid_moved_") + language);
        nextLanguage();
    }

    // The description window's "0" starts it again from the grid as the workbench left it: its
    // rows are the grid's, and its OK, worked from that grid, goes over with what it shows.
    testing::click(&d->Command1[23]);
    EXPECT_FALSE(titleNamesMovedGrid(d)) << d->windowTitle().toStdString();
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(textOf(d->Text1[r - 1]), textOf(main->Text1[6 + r])) << "row " << r;
    testing::click(&d->Command1[1]);  // "+" on row 1 again
    std::vector<double> adjusted;
    for (int r = 1; r <= 4; ++r) adjusted.push_back(numberOf(d->Text1[17 + r]));
    testing::click(&d->Command1[24]);
    settleMain();
    EXPECT_FALSE(d->isVisible()) << "the OK after the drop went over";
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(numberOf(main->Label8[35 + r]), adjusted[size_t(r - 1)], 5e-6) << "row " << r << "'s corrected amount";
}

// One window is enough: the colourist types a dyed amount on the main window under it.
TEST_F(GridMovedConfirm, ADyedAmountTypedOnTheMainWindowRefusesTheConfirmAndCLSStartsFromIt) {
    firstMatch(true);
    settleMain();
    correction::KSSKSS* k = openCorrection();
    ASSERT_TRUE(k);
    type(&main->Text1[16], "1.3");  // row 1's dyed amount
    settleMain();
    const std::vector<std::string> typed = gridCells();
    ASSERT_EQ(textOf(main->Text1[16]), "1.3");

    k->activateWindow();
    QApplication::processEvents();
    testing::click(&k->Command1[23]);
    settleMain();
    EXPECT_TRUE(k->isVisible()) << "the confirm over the typed grid was refused";
    EXPECT_TRUE(magenta(&k->Command1[23]));
    EXPECT_TRUE(titleNamesMovedGrid(k)) << k->windowTitle().toStdString();
    EXPECT_EQ(gridCells(), typed) << "the typed grid stays as typed";

    // CLS: the window starts again from the grid as it stands, its confirm then goes over.
    testing::click(&k->Command1[22]);
    EXPECT_NEAR(numberOf(k->Text1[9]), 1.3, 1e-6) << "row 1's used amount is the one typed";
    EXPECT_FALSE(titleNamesMovedGrid(k)) << k->windowTitle().toStdString();
    std::vector<std::string> shown;
    for (int r = 1; r <= 3; ++r) shown.push_back(textOf(k->Label16[r - 1]));
    testing::click(&k->Command1[23]);
    settleMain();
    ASSERT_FALSE(k->isVisible()) << "the confirm after CLS went over";
    EXPECT_NEAR(numberOf(main->Text1[16]), 1.3, 1e-6);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(numberOf(main->Label8[35 + r]), std::atof(shown[size_t(r - 1)].c_str()), 5e-6)
            << "row " << r << ": the corrected amount the window showed";
}

// A correction window left open while the main window goes on to another job computes its "+"
// from the job it was opened for: the same figures as the same "+" before the other job came.
TEST_F(GridMovedConfirm, AWindowLeftOverAnotherJobComputesFromItsOwnJob) {
    ASSERT_NO_FATAL_FAILURE(dyedJobReloaded());
    // Job 2: other dyes, saved.
    testing::click(&main->Command1[MainClear]);
    measureInMain("standard.txt", "Standard");
    const char* other[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    for (int r = 0; r < 3; ++r) type(boxes[size_t(r)], other[r]);
    press(button(main, "VRL"));
    type(boxUnder("Colour no."), "BR-002");
    testing::click(&main->Command1[MainSave]);
    // Job 1 again, with its round.
    press(jobRow("BR-001"));
    testing::click(&main->Label18[0]);
    settleMain();
    ASSERT_EQ(textOf(main->Text1[0]), "BR-001");

    correction::KSSKSS* k = openCorrection();
    ASSERT_TRUE(k);
    auto figures = [&] {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(k->Label16[r - 1]));
        for (int i : {76, 78, 80, 82, 84}) out.push_back(textOf(k->Label2[i]));
        return out;
    };
    testing::click(&k->Command1[1]);
    const std::vector<std::string> onItsJob = figures();
    testing::click(&k->Command1[22]);  // CLS: no work, so the main window may go on
    ASSERT_FALSE(k->holdsUnfiledWork());

    press(jobRow("BR-002"));
    settleMain();
    ASSERT_EQ(textOf(main->Text1[0]), "BR-002");
    k->activateWindow();
    QApplication::processEvents();
    testing::click(&k->Command1[1]);
    EXPECT_EQ(figures(), onItsJob) << "the \"+\" over another job computes from the window's own job";
    const std::vector<std::string> jobTwo = gridCells();
    testing::click(&k->Command1[23]);
    settleMain();
    EXPECT_TRUE(magenta(&k->Command1[23]));
    EXPECT_EQ(gridCells(), jobTwo);
}

// The correction window opened over a job of three dyes after one of four: its fourth row shows
// no level of the earlier job's fourth dye.
TEST_F(GridMovedConfirm, AnEmptyRowShowsNoLevelOfAnEarlierJob) {
    firstMatch(true);
    settleMain();
    type(&main->Text1[10], "Navy R");  // a fourth dye
    type(&main->Text1[19], "0.05");
    settleMain();
    correction::KSSKSS* k = openCorrection();
    ASSERT_TRUE(k);
    ASSERT_NE(textOf(k->Label12[3]), "-") << "the fourth dye's level shows";
    testing::click(&k->Command1[0]);  // end
    settleMain();
    type(&main->Text1[10], "");
    type(&main->Text1[19], "");
    settleMain();
    k = openCorrection();
    ASSERT_TRUE(k);
    EXPECT_EQ(textOf(k->Text1[3]), "");
    EXPECT_EQ(textOf(k->Label12[3]), "-") << "no level of the earlier fourth dye";
}

// The workbench's "Cls" after a substitute's solve: the window reads as it did at its opening
// on the same grid, every figure and plot of the dropped work gone.
TEST_F(GridMovedConfirm, TheWorkbenchAfterClsReadsAsAtItsOpening) {
    firstMatch(true);
    settleMain();
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[ConvertButton]));
    ASSERT_TRUE(bench);
    QApplication::processEvents();
    const std::vector<ui::PictureBox*> pictures(bench->Picture1.begin(), bench->Picture1.end());
    const std::vector<std::string> opened = readingOf(*bench, pictures);
    type(&bench->Text1[20], "Navy R");
    testing::click(&bench->Command1[6]);  // Calculate: the substitute's figures and plot
    ASSERT_NE(firstDifference(opened, readingOf(*bench, pictures)), "") << "the solve changed what the window shows";
    testing::click(captioned(bench, "Cls"));
    QApplication::processEvents();
    EXPECT_EQ(firstDifference(opened, readingOf(*bench, pictures)), "") << "after Cls";
    EXPECT_FALSE(bench->holdsUnfiledWork());
}

}  // namespace grid_moved_confirm
}  // namespace tinctor::app::readme
