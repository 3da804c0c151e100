// The main window's job does not change under a tool window's work: with the correction window
// holding a correction not yet confirmed, every route that empties the main window or puts
// another job or standard on it is refused, the job stays on the screen, and the correction
// window comes to the front naming what keeps it. Once its work is dropped ("CLS", then its
// "end"), the same route goes through. Through the whole program, as the README walks it.
#include "correction/correction_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/form.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

class JobHeldByTools : public ReadmeWalk {
protected:
    // The first match saved (BR-001 heads the job list), then loaded again from its row: a job
    // on the screen that is also a row of the job list, and nothing of it unfiled.
    void jobOnScreenAndInTheList() {
        firstMatch();
        testing::click(captioned(main, "SAVE", Where::Left));
        listedRow = captioned(main, "BR-001");
        ASSERT_TRUE(listedRow) << "the saved job heads the job list";
        testing::click(listedRow);
        ASSERT_EQ(textOf(*boxUnder("Colour no.")), "BR-001");
        ASSERT_FALSE(main->holdsUnfiledWork());
    }
    // The bottom "Adjust" opens the correction window on the job; "+" of its first slot
    // corrects the first dye without confirming.
    correction::KSSKSS* correctionWithWork() {
        correction::KSSKSS* k = correction::correctionWindow();
        k->worksOnTheJob();  // it works on the main window's job (said once more: no change)
        if (!clickOpens(captioned(main, "Adjust", Where::Bottom))) return nullptr;
        testing::click(&k->Command1[1]);
        EXPECT_TRUE(k->holdsUnfiledWork()) << "the correction is the window's unfiled work";
        return k;
    }
    // What of the job the screen shows.
    struct Shown {
        std::string colourNumber, firstDye, standard700;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* out) {
            *out << "colour no. \"" << s.colourNumber << "\", row 1 \"" << s.firstDye << "\", standard at 700 nm "
                 << s.standard700;
        }
    };
    Shown shown() {
        return {textOf(*boxUnder("Colour no.")), textOf(*dyeBoxes()[0]), textOf(main->Label17[30])};
    }

    QWidget* listedRow = nullptr;
};

TEST_F(JobHeldByTools, EveryRouteThatChangesTheJobIsRefusedWhileTheCorrectionWindowHoldsWork) {
    jobOnScreenAndInTheList();
    correction::KSSKSS* k = correctionWithWork();
    ASSERT_TRUE(k);
    settleMain();
    const Shown before = shown();
    ASSERT_EQ(before.colourNumber, "BR-001");
    ASSERT_FALSE(before.standard700.empty());

    struct Route {
        const char* name;
        std::function<QWidget*()> control;  // the control the route is taken by
        std::function<QWidget*()> refused;  // the control that shows the refusal
    };
    const std::vector<Route> routes = {
        {"Clear", [&] { return button(main, "Clear"); }, [&] { return button(main, "Clear"); }},
        {"NEW", [&] { return captioned(main, "NEW"); }, [&] { return captioned(main, "NEW"); }},
        {"Dh", [&] { return captioned(main, "Dh"); }, [&] { return captioned(main, "Dh"); }},
        {"the job row", [&] { return listedRow; }, [&] { return listedRow; }},
        {"a new standard", [&] { return button(main, "Standard"); }, [&] { return button(main, "Standard"); }},
    };
    for (const Route& route : routes) {
        QWidget* control = route.control();
        ASSERT_TRUE(control) << route.name;
        k->hide();  // behind the main window, as after a click on it
        testing::click(control);
        QApplication::processEvents();
        EXPECT_EQ(shown(), before) << route.name << " changed the job under the correction";
        EXPECT_TRUE(ui::showsRefusalLook(*route.refused())) << route.name << " shows no refusal";
        EXPECT_TRUE(k->isVisible()) << route.name << ": the correction window comes to the front";
        EXPECT_TRUE(k->showsHeld()) << route.name << ": its title bar names what keeps it";
        EXPECT_TRUE(k->holdsUnfiledWork()) << route.name;
    }

    // The correction dropped, the window ended: Clear goes through.
    testing::click(captioned(k, "CLS"));
    EXPECT_FALSE(k->holdsUnfiledWork());
    testing::click(&k->Command1[0]);
    settleMain();
    EXPECT_FALSE(k->isVisible());
    testing::click(button(main, "Clear"));
    EXPECT_EQ(textOf(*boxUnder("Colour no.")), "");
    EXPECT_EQ(textOf(*dyeBoxes()[0]), "");
}

}  // namespace
}  // namespace tinctor::app::readme
