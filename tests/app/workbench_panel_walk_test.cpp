// The recipe workbench's description and shot panels as the README tells a new user to reach
// them: "Convert" after a prediction alone leaves the description's amounts at "-"; after the
// dyed sample and its correction it starts from the corrected recipe, shows a hue direction or
// none (never the "no rim point" marker), takes a click on the hue circle as the direction that
// the total then walks along, and a click on a difference value beside "DE" lays the shots.
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/app/workbench_hue_click.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class WorkbenchPanel : public ReadmeWalk {
protected:
    conversion::SWAP9* openWorkbench() {
        auto* w = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
        EXPECT_TRUE(w) << "Convert opens the recipe workbench";
        if (w) {
            w->activateWindow();
            QApplication::processEvents();
        }
        return w;
    }
};

// The workbench holds two works, each handed over by its own OK into the same corrected-recipe
// cells: column B's recipe and the panel's adjusted recipe. Each OK hands its own over whole,
// and while the other work is held it is refused on the button (the window stays, nothing of
// either work goes) until the colourist drops that work.
TEST_F(WorkbenchPanel, EachOkHandsOverItsOwnWorkAndIsRefusedWhileTheOtherIsHeld) {
    firstMatch();
    auto gridRows = [this] {
        std::vector<std::string> rows;
        for (int r = 1; r <= 9; ++r)
            rows.push_back(textOf(main->Text1[6 + r]) + " | " + textOf(main->Text1[15 + r]) + " | " + textOf(main->Label8[35 + r]));
        return rows;
    };
    auto shownColumn = [](auto& array, int first) {
        std::vector<std::string> out;
        for (int r = 0; r < 9; ++r) out.push_back(textOf(array[first + r]));
        return out;
    };
    const std::vector<std::string> dyed = gridRows();

    // The panel moved (row 1 stepped up) and column B changed (column A's row 1 typed over).
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    testing::click(&w->Command1[31]);
    const std::vector<std::string> panel = shownColumn(w->Label16, 0);
    type(&w->Text1[9], "2.5");
    const std::vector<std::string> codesB = shownColumn(w->Text1, 18), amountsB = shownColumn(w->Text1, 31);
    ASSERT_NE(amountsB[0], "");
    for (int ok : {1, 4}) {
        SCOPED_TRACE(ok);
        testing::click(&w->Command1[ok]);
        ui::recheckRefusals();
        EXPECT_TRUE(w->isVisible()) << "the OK that would lose the other work is refused";
        EXPECT_TRUE(ui::showsRefusalLook(w->Command1[ok])) << "on the OK itself";
        const std::string title = w->windowTitle().toStdString();
        EXPECT_NE(title.find("adjusted amount"), std::string::npos) << "the title names both works: " << title;
        EXPECT_NE(title.find("column B"), std::string::npos) << "the title names both works: " << title;
        EXPECT_EQ(gridRows(), dyed) << "nothing handed over";
        EXPECT_EQ(shownColumn(w->Label16, 0), panel) << "the panel's work kept";
        EXPECT_EQ(shownColumn(w->Text1, 31), amountsB) << "column B's work kept";
    }
    // "Restore" drops the panel's moves: column B's OK then hands column B over, whole.
    testing::click(&w->Command1[37]);
    ui::recheckRefusals();
    EXPECT_FALSE(ui::showsRefusalLook(w->Command1[1])) << "the refusal goes with its cause";
    testing::click(&w->Command1[1]);
    EXPECT_FALSE(w->isVisible());
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(textOf(main->Text1[6 + r]), codesB[r - 1]) << "row " << r;
        if (!codesB[r - 1].empty()) {
            EXPECT_NEAR(numberOf(main->Label8[35 + r]), std::atof(amountsB[r - 1].c_str()), 1e-5) << "row " << r;
        }
    }

    // The panel moved alone: its OK hands its amounts over as the corrected recipe of the dyes.
    const std::vector<std::string> before = gridRows();
    w = openWorkbench();
    ASSERT_TRUE(w);
    testing::click(&w->Command1[32]);  // row 2 stepped up
    testing::click(&w->Command1[41]);  // row 1 stepped down
    const std::vector<std::string> moved = shownColumn(w->Label16, 0);
    testing::click(&w->Command1[4]);
    EXPECT_FALSE(w->isVisible());
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(textOf(main->Text1[6 + r]), before[r - 1].substr(0, before[r - 1].find(" | "))) << "codes stay, row " << r;
        if (moved[r - 1] != "-" && !moved[r - 1].empty()) {
            EXPECT_NEAR(numberOf(main->Label8[35 + r]), std::atof(moved[r - 1].c_str()), 1e-5) << "row " << r;
        }
    }
    EXPECT_NE(gridRows(), before) << "the moved amounts are new to the grid";
}

TEST_F(WorkbenchPanel, AfterAPredictionAloneTheDescriptionShowsNoAmounts) {
    firstMatch(false);
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(textOf(w->Label16[r]), "-") << "row " << r + 1;
    EXPECT_EQ(textOf(w->Text1[29]).find("-999"), std::string::npos) << textOf(w->Text1[29]);
}

TEST_F(WorkbenchPanel, ADyedAndCorrectedJobStartsTheDescriptionAndAClickedHueIsWalkedByTheTotal) {
    firstMatch();
    platform::Bounded<float, 1, 3> corrected;
    for (int r = 1; r <= 3; ++r) corrected[r] = static_cast<float>(numberOf(main->Label8[35 + r]));
    ASSERT_GT(corrected[1], 0.0f) << "the grid shows the corrected recipe";
    conversion::SWAP9* w = openWorkbench();
    ASSERT_TRUE(w);
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(numberOf(w->Label16[r - 1]), corrected[r], 1e-4) << "row " << r;
    // Column A is the corrected recipe itself: no move yet, so no direction either.
    EXPECT_EQ(textOf(w->Text1[29]), "") << "no direction is shown as a number";
    EXPECT_NEAR(numberOf(w->Text1[27]), 0.0, 1e-3);

    clickBelowTheHueCircleCentre(*w, 0.6);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0, 1.0) << "the clicked hue is the direction";
    const float startH = w->StartPoint.H, startC = w->StartPoint.C;
    testing::click(&w->Label17[5]);     // the step 1
    testing::click(&w->Command1[7]);     // "+" under "Total DE"
    EXPECT_NEAR(numberOf(w->Text1[27]), 1.0, 0.002);
    EXPECT_NEAR(numberOf(w->Text1[29]), 180.0, 1.0) << "the move went along the clicked direction";
    EXPECT_GT(std::fabs(w->MovedPoint.C - startC) + std::fabs(w->MovedPoint.H - startH), 0.01f);

    // The shots: empty until a difference value beside "DE" is clicked.
    auto filledShots = [w] {
        int n = 0;
        for (int i = 0; i < 135; ++i) n += !textOf(w->Label13[i]).empty();
        return n;
    };
    EXPECT_EQ(filledShots(), 0);
    testing::click(&w->Label14[4]);  // 0.3
    EXPECT_GE(filledShots(), 6 * 3) << "six shots of three dyes each";

    // The workbench of this job in each language, kept where TINCTOR_SCREENSHOT_DIR names a folder.
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    if (!keep) return;
    for (int language = 1; language <= 3; ++language) {
        if (language > 1) {
            testing::click(&w->Command1[37]);  // Restore: the panel's moves dropped, so END closes
            testing::click(&w->Command1[0]);   // END
            ASSERT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
            QWidget* header = nullptr;
            for (const char* caption : {"State", "狀態", "状态"})
                for (QWidget* h : allCaptioned(main, QString::fromUtf8(caption)))
                    if (!header || placeOf(h).x() < placeOf(header).x()) header = h;
            ASSERT_TRUE(header);
            testing::click(header);  // the next language
            w = dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[24]));
            ASSERT_TRUE(w);
            EXPECT_EQ(textOf(w->Text1[29]).find("-999"), std::string::npos);
        }
        w->grab().save(QString::fromStdString(std::string(keep) + "/recipe_workbench_dyed_job_" +
                                              std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::app::readme
