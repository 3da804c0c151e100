// The colour description window works on the job it was opened for, in the real program: a
// recipe moved by hand stays its work whatever the main window's grid does meanwhile (END is
// refused over it until "0" drops it); another window opening beside it changes nothing of its
// adjusted column; opened again for the next job with nothing held, it shows that job's recipe;
// its illuminant and observer are its own and never stay in force after it.
#include <QApplication>

#include "colour/colorimetry.h"
#include "huecircle/description_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/colour_settings.h"
#include "ui/job_identity.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::app::readme {
namespace {

class DescriptionJob : public ReadmeWalk {
protected:
    huecircle::DCH3131* openDescription() {
        auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
        EXPECT_TRUE(d);
        return d;
    }
    static std::vector<std::string> adjustedColumn(huecircle::DCH3131& d) {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r) out.push_back(textOf(d.Text1[17 + r]));
        return out;
    }
    static void back(QWidget* window) {
        window->activateWindow();
        for (int k = 0; k < 5; ++k) QApplication::processEvents();
    }
};

TEST_F(DescriptionJob, ARecipeMovedByHandStaysHeldWhenTheMainGridChangesAndZeroDropsIt) {
    firstMatch();
    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    const std::string opened = textOf(d->Text1[18]);
    testing::click(&d->Command1[1]);  // "+" on the first row, twice
    testing::click(&d->Command1[1]);
    const std::string moved = textOf(d->Text1[18]);
    ASSERT_NE(moved, opened);
    EXPECT_TRUE(d->holdsUnfiledWork());

    // The main window's first amount typed over while the description window is open.
    type(&main->Text1[16], "1.5");
    ASSERT_EQ(textOf(main->Text1[16]), "1.5");

    back(d);
    QWidget* end = button(d, "End");
    ASSERT_TRUE(end);
    testing::click(end);
    EXPECT_TRUE(d->isVisible()) << "END is refused over the moved recipe";
    EXPECT_TRUE(ui::showsRefusalLook(*end));
    EXPECT_EQ(textOf(d->Text1[18]), moved) << "the moved recipe stays on screen";

    // "0", no adjustment: the moves are dropped, and END closes.
    testing::click(&d->Command1[23]);
    testing::click(end);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DescriptionJob, TheCorrectionWindowOpeningBesideItLeavesItsAdjustedColumn) {
    firstMatch();
    std::vector<std::string> corrected;
    for (int r = 1; r <= 3; ++r) corrected.push_back(textOf(main->Label8[35 + r]));
    ASSERT_NE(corrected[0], "");
    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    // The colourist worked in a box of the window (it holds the focus) before turning away.
    back(d);
    d->Text1[18].setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(d->Text1[18].hasFocus());
    const std::vector<std::string> before = adjustedColumn(*d);
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(std::atof(before[static_cast<std::size_t>(r)].c_str()),
                    std::atof(corrected[static_cast<std::size_t>(r)].c_str()), 5e-6)
            << "row " << r + 1 << ": the adjusted column is the job's corrected recipe";

    QWidget* correction = clickOpens(captioned(main, "Adjust", Where::Bottom));
    ASSERT_TRUE(correction);
    back(correction);
    EXPECT_FALSE(d->Text1[18].hasFocus()) << "the box was left";
    EXPECT_EQ(adjustedColumn(*d), before) << "nothing was clicked in the description window";
    back(d);
    d->Text1[19].setFocus(Qt::MouseFocusReason);  // another box entered, nothing typed
    QApplication::processEvents();
    EXPECT_EQ(adjustedColumn(*d), before);
}

TEST_F(DescriptionJob, OpenedAgainForTheNextJobWithNothingHeldItShowsThatJob) {
    firstMatch();
    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    ASSERT_EQ(textOf(d->Text1[0]), "Golden Yellow GR");
    EXPECT_FALSE(d->holdsUnfiledWork());

    // The main window cleared and the next job typed, the description window left open.
    back(main);
    const uint64_t job = ui::jobOnDisplay();
    testing::click(button(main, "Clear"));
    EXPECT_NE(ui::jobOnDisplay(), job) << "the main window's Clear puts another job on display";
    // The next job as the first match is made: standard, dyes, VRL, a colour number, the dyeing.
    measureInMain("standard.txt", "Standard");
    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    const char* codes[3] = {"Yellow 3R", "Rubine 5B", "Navy R"};
    for (int r = 0; r < 3; ++r) type(boxes[static_cast<std::size_t>(r)], codes[r]);
    testing::click(button(main, "VRL"));
    type(boxUnder("kg"), "10");
    type(boxUnder("Colour no."), "BR-002");
    testing::click(captioned(main, "Adjust", Where::Top));
    measureInMain("trial_dyeing.txt", "Dyed");
    ASSERT_EQ(textOf(main->Text1[7]), "Yellow 3R");
    const double firstAmount = numberOf(main->Text1[16]);

    // Still shown: the main window's "Adjust" brings it forward for the job on display.
    back(main);
    testing::click(captioned(main, "Adjust", Where::Left));
    back(d);
    ASSERT_TRUE(d->isVisible());
    for (int r = 0; r < 3; ++r) EXPECT_EQ(textOf(d->Text1[r]), codes[r]) << "row " << r + 1 << ": the next job's dye";
    EXPECT_NEAR(numberOf(d->Text1[9]), firstAmount, 1e-5);
}

TEST_F(DescriptionJob, ItsObserverIsItsOwnAndNoSettingOutlivesItOrTheWorkbenchBesideIt) {
    firstMatch();
    const ui::ColourSettings before = ui::colourSettingsInForce();
    // The workbench opened over the job; its solve ends under illuminant C.
    QWidget* workbench = clickOpens(captioned(main, "Convert"));
    ASSERT_TRUE(workbench);
    back(workbench);
    // Then the description window beside it, whose observer is set to 2 degrees.
    back(main);
    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    testing::click(&d->Label2[70]);
    // The workbench's END first, then the description window's.
    auto* wb = dynamic_cast<ui::Form*>(workbench);
    ASSERT_TRUE(wb);
    testing::click(wb->control("Command1", 0));
    EXPECT_FALSE(workbench->isVisible());
    back(d);
    // The observer's correction is the window's own recipe: "0" drops it, then END closes.
    testing::click(&d->Command1[23]);
    testing::click(button(d, "End"));
    EXPECT_FALSE(d->isVisible());
    const ui::ColourSettings after = ui::colourSettingsInForce();
    EXPECT_EQ(after.illuminant, before.illuminant);
    EXPECT_EQ(after.observer, before.observer);
    EXPECT_EQ(after.material, before.material);
}

}  // namespace
}  // namespace tinctor::app::readme
