// The recipe workbench works on the job it was opened for, in the real program: its confirm
// over another job hands nothing over; opened again for the next job with nothing held it shows
// that job's recipe; the description panel's recipe moved by hand is its work (END refused,
// 清除 drops it); a hue click at a total difference of 0 only sets the direction, and each of
// its two guards (the click's, the walk's) is held alone.
#include <QApplication>

#include "conversion/recipe_workbench.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/app/workbench_hue_click.h"
#include "ui/job_identity.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::app::readme {
namespace {

class WorkbenchJob : public ReadmeWalk {
protected:
    conversion::SWAP9* openWorkbench() {
        auto* w = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
        EXPECT_TRUE(w) << "Convert opens the recipe workbench";
        if (w) back(w);
        return w;
    }
    static void back(QWidget* window) {
        window->activateWindow();
        for (int k = 0; k < 5; ++k) QApplication::processEvents();
    }
    // The main window's Clear: the job on display is another from here.
    void clearMain() {
        back(main);
        const uint64_t job = ui::jobOnDisplay();
        testing::click(button(main, "Clear"));
        EXPECT_NE(ui::jobOnDisplay(), job) << "the main window's Clear puts another job on display";
    }
    std::vector<std::string> mainGrid() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r) {
            out.push_back(textOf(main->Text1[6 + r]));
            out.push_back(textOf(main->Text1[15 + r]));
            out.push_back(textOf(main->Label8[35 + r]));
        }
        return out;
    }
    static std::vector<std::string> panelAmounts(conversion::SWAP9& w) {
        std::vector<std::string> out;
        for (int r = 0; r < 9; ++r) out.push_back(textOf(w.Label16[r]));
        return out;
    }
};

TEST_F(WorkbenchJob, ItsConfirmOverAnotherJobHandsNothingOver) {
    firstMatch(false);
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    type(&w->Text1[20], "Navy R");  // column B, row 3: another dye
    ASSERT_EQ(textOf(w->Text1[20]), "Navy R");
    testing::click(&w->Command1[6]);  // calculate
    ASSERT_NE(textOf(w->Text1[33]), "");
    EXPECT_TRUE(w->holdsUnfiledWork());

    // The main window's Clear is refused while the workbench holds the job's work; the job
    // identity raised all the same (a change of job by any way) leaves the confirm refused.
    back(main);
    const uint64_t job = ui::jobOnDisplay();
    testing::click(button(main, "Clear"));
    EXPECT_EQ(ui::jobOnDisplay(), job) << "Clear refused under the workbench's work";
    ui::jobChanged();
    const std::vector<std::string> cleared = mainGrid();
    back(w);
    testing::click(&w->Command1[1]);  // 確認
    settleMain();
    EXPECT_TRUE(w->isVisible()) << "the confirm is refused";
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[1]));
    EXPECT_EQ(mainGrid(), cleared) << "nothing of the last job reached the next job's grid";
}

TEST_F(WorkbenchJob, OpenedAgainForTheNextJobWithNothingHeldItShowsThatJob) {
    firstMatch(false);
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    ASSERT_EQ(textOf(w->Text1[0]), "Golden Yellow GR");
    EXPECT_FALSE(w->holdsUnfiledWork()) << "nothing done in it yet";

    clearMain();
    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    const char* codes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
    const char* amounts[3] = {"0.8", "0.3", "0.15"};
    for (int r = 0; r < 3; ++r) {
        type(boxes[static_cast<std::size_t>(r)], codes[r]);
        type(&main->Text1[16 + r], amounts[r]);
    }
    back(main);
    testing::click(captioned(main, "Convert"));
    back(w);
    ASSERT_TRUE(w->isVisible());
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(textOf(w->Text1[r]), codes[r]) << "row " << r + 1 << " of column A: the next job's dye";
        EXPECT_NEAR(numberOf(w->Text1[9 + r]), std::atof(amounts[r]), 1e-6) << "row " << r + 1;
    }
}

TEST_F(WorkbenchJob, ThePanelRecipeMovedByHandIsItsWorkUntilClearDropsIt) {
    firstMatch();
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    const std::vector<std::string> started = panelAmounts(*w);
    ASSERT_GT(numberOf(w->Label16[0]), 0.0) << "the panel starts from the corrected recipe";
    EXPECT_FALSE(w->holdsUnfiledWork());

    testing::click(&w->Command1[31]);  // "+" on row 1 of the description panel
    ASSERT_NE(panelAmounts(*w), started);
    testing::click(&w->Command1[0]);  // END
    EXPECT_TRUE(w->isVisible()) << "END is refused over the adjusted recipe";
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[1])) << "the refusal shows";
    const QString title = w->windowTitle();
    EXPECT_TRUE(title.contains(QStringLiteral("adjusted amount"))) << title.toStdString();

    testing::click(&w->Command1[3]);  // 清除: drops it
    EXPECT_EQ(panelAmounts(*w), started);
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WorkbenchJob, AHueClickAtATotalOfZeroSetsTheDirectionAndChangesNoAmount) {
    firstMatch();
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    ASSERT_EQ(textOf(w->Text1[27]), "0.000");
    const std::vector<std::string> started = panelAmounts(*w);
    // The corrected recipe of the README's first match, as the panel shows it.
    EXPECT_EQ(started[0], "1.41173");
    EXPECT_EQ(started[1], "0.38146");
    EXPECT_EQ(started[2], "0.0941");
    clickBelowTheHueCircleCentre(*w, 0.6);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0, 1.0) << "the clicked hue is the direction";
    EXPECT_EQ(panelAmounts(*w), started) << "no amount moves";
    EXPECT_EQ(textOf(w->Text1[27]), "0.000");
}

// The click's own guard: the recipe moved by hand ("+" on row 1), then the total typed as 0 (a
// box the panel takes without a walk), then a hue click: the click sets the direction only, and
// the moved recipe stays as the colourist left it (a walk at 0 would put the start back).
TEST_F(WorkbenchJob, AHueClickAtATotalTypedAsZeroKeepsTheRecipeMovedByHand) {
    firstMatch();
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    const std::vector<std::string> started = panelAmounts(*w);
    testing::click(&w->Command1[31]);  // "+" on row 1 of the description panel
    const std::vector<std::string> moved = panelAmounts(*w);
    ASSERT_NE(moved, started);
    ASSERT_GT(numberOf(w->Text1[27]), 0.0) << "the move shows its total difference";
    type(&w->Text1[27], "0");
    ASSERT_EQ(textOf(w->Text1[27]), "0");
    clickBelowTheHueCircleCentre(*w, 0.6);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0, 1.0) << "the clicked hue is the direction";
    EXPECT_EQ(panelAmounts(*w), moved) << "the recipe moved by hand stays";
}

// The walk's own guard: at a total of 0 a step of the hue direction (the panel's direction
// "+") walks nowhere: every amount of the panel stays as the panel started.
TEST_F(WorkbenchJob, AHueDirectionStepAtATotalOfZeroChangesNoAmount) {
    firstMatch();
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    ASSERT_EQ(textOf(w->Text1[27]), "0.000");
    const std::vector<std::string> started = panelAmounts(*w);
    const double direction = numberOf(w->Text1[29]);
    testing::click(&w->Command1[11]);  // the hue direction's step
    EXPECT_NE(numberOf(w->Text1[29]), direction) << "the direction stepped";
    EXPECT_EQ(panelAmounts(*w), started) << "no amount moves";
    EXPECT_EQ(numberOf(w->Text1[27]), 0.0);
}

}  // namespace
}  // namespace tinctor::app::readme
