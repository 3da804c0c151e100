// Refusals of the main window that the colourist can see: the left "Adjust" without a colour
// number leaves the colour-number header in the refusal colour (the guidance prompts do not
// blink it away); END refused over work shows on END itself, magenta at rest, and brings every
// window holding work to the front, its title bar naming what keeps it.
#include <QThread>
#include <chrono>

#include "correction/correction_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/form.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class JobRefusalsShown : public ReadmeWalk {
protected:
    // The guidance prompts run for `seconds` (their cycle is by the clock).
    void promptsRunFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < end) {
            main->Timer1_Timer();
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }
};

TEST_F(JobRefusalsShown, TheLeftAdjustWithoutAColourNumberLeavesTheRefusalOnItsHeader) {
    firstMatch(false);
    measureInMain("trial_dyeing.txt", "Dyed");
    ASSERT_EQ(textOf(*boxUnder("Colour no.")), "");
    QWidget* header = captioned(main, "Colour no.");
    ASSERT_TRUE(header);
    QWidget* adjust = captioned(main, "Adjust", Where::Left);
    ASSERT_TRUE(adjust);
    ASSERT_EQ(adjust, static_cast<QWidget*>(&main->Command1[28])) << "the left Adjust opens the description";
    testing::click(adjust);
    promptsRunFor(1.5);
    EXPECT_TRUE(ui::showsRefusalLook(*header)) << "the refusal stays while there is no colour number";
    type(boxUnder("Colour no."), "BR-001");
    promptsRunFor(0.2);
    EXPECT_FALSE(ui::showsRefusalLook(*header)) << "it goes with its cause";
}

TEST_F(JobRefusalsShown, ARefusedEndShowsAndBringsTheWindowsHoldingWorkForward) {
    firstMatch();
    correction::KSSKSS* k = correction::correctionWindow();
    ASSERT_TRUE(clickOpens(captioned(main, "Adjust", Where::Bottom)));
    testing::click(&k->Command1[1]);  // "+" of the first slot, not confirmed
    ASSERT_TRUE(k->holdsUnfiledWork());
    k->hide();
    ASSERT_FALSE(k->showsHeld());
    QWidget* end = button(main, "END");
    ASSERT_TRUE(end);
    testing::click(end);
    QApplication::processEvents();
    EXPECT_TRUE(main->isVisible()) << "END is refused";
    EXPECT_TRUE(ui::showsRefusalLook(*end)) << "a refused END shows, magenta at rest or not";
    EXPECT_TRUE(k->isVisible()) << "the window holding work comes to the front";
    EXPECT_TRUE(k->showsHeld()) << "its title bar names what keeps it";
}

}  // namespace
}  // namespace tinctor::app::readme
