// The search windows' timers show their "Ok" buttons as the picks stand, once a second: a
// refusal shown on one (its confirm over a grid that moved since the window opened) stays
// through the timer's repaints for as long as its cause holds, and goes once the window is
// opened again on the grid as it stands. Walked through the real program: the automatic
// search's "Ok 1" and the matching run's "ok 8", each with a pick, the grid then moved by a
// dye typed into the main window.
#include <QApplication>
#include <functional>
#include <string>

#include "search/auto_search.h"
#include "search/matching_run.h"
#include "tests/app/grid_moved_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace search_refusal_timer {

class SearchRefusalTimer : public GridMovedWalk {
protected:
    // A dye typed into the main window's fourth row: the grid moves under the search window.
    void moveTheGrid() {
        type(&main->Text1[10], "Navy R");
        settleMain();
        ASSERT_EQ(textOf(main->Text1[10]), "Navy R");
    }
    // Events let through until the window's timer has shown its buttons again (it acts once a
    // second): however fast the machine, the repaint has come.
    static void timerActs(const std::function<float()>& lastTick) {
        const float before = lastTick();
        ASSERT_TRUE(waitFor([&] { return lastTick() != before; }, 20)) << "the timer acted";
        QApplication::processEvents();
    }
    // The confirm refused over the moved grid, and still shown so after the timer's repaints.
    void expectRefusalStays(ui::Form& window, QWidget& confirm, const std::function<float()>& lastTick,
                            const std::string& name) {
        ASSERT_TRUE(confirm.isEnabled()) << "the pick lit the confirm";
        testing::click(&confirm);
        ASSERT_TRUE(window.isVisible()) << "the confirm over the moved grid was refused";
        ASSERT_TRUE(ui::showsRefusalLook(confirm));
        ASSERT_NO_FATAL_FAILURE(timerActs(lastTick));
        EXPECT_TRUE(ui::showsRefusalLook(confirm)) << "the refusal stays through the timer's repaints";
        EXPECT_TRUE(titleNamesMovedGrid(&window)) << window.windowTitle().toStdString();
        // The refusal as the colourist sees it after the repaints, in each caption language.
        for (const char* language : {"en", "zh_hant", "zh_hans"}) {
            keepWithTitle(&window, name + "_refusal_after_timer_" + language);
            nextLanguage();
        }
        EXPECT_TRUE(ui::showsRefusalLook(confirm)) << "the refusal stays through the language switches";
    }
};

TEST_F(SearchRefusalTimer, TheAutomaticSearchsOk1KeepsItsRefusal) {
    toEnglish();
    measureInMain("standard.txt", "Standard");
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
    auto* automatic = dynamic_cast<search::TO25*>(clickOpens(captioned(main, "Auto", Where::Left)));
    ASSERT_TRUE(automatic);
    testing::click(automatic->Picture1[0]);
    ASSERT_TRUE(waitFor([&] { return textOf(automatic->Label1[14]) == "1"; }, 10)) << "one pick";
    ASSERT_TRUE(waitFor([&] { return automatic->Command1[10].isEnabled(); }, 10));
    ASSERT_NO_FATAL_FAILURE(moveTheGrid());
    automatic->activateWindow();
    const auto lastTick = [automatic] { return automatic->LastTick; };
    ASSERT_NO_FATAL_FAILURE(expectRefusalStays(*automatic, automatic->Command1[10], lastTick, "auto_search"));

    // Its cause removed: the window opened again on the grid as it stands shows its buttons as
    // the timer paints them, with no refusal.
    testing::click(&automatic->Command1[12]);  // the picks dropped
    automatic->Unload();
    ASSERT_FALSE(automatic->isVisible());
    ASSERT_EQ(clickOpens(captioned(main, "Auto", Where::Left)), automatic);
    const auto atRestWithoutPick = [automatic](const char* when) {
        EXPECT_FALSE(ui::showsRefusalLook(automatic->Command1[10])) << when;
        EXPECT_EQ(ui::backColour(&automatic->Command1[10]), ui::qb(8)) << "no pick: the grey of a button at rest, " << when;
    };
    atRestWithoutPick("at the opening");
    ASSERT_NO_FATAL_FAILURE(timerActs(lastTick));
    atRestWithoutPick("after the timer's repaint");
}

TEST_F(SearchRefusalTimer, TheMatchingRunsOk8KeepsItsRefusal) {
    search::VRL333* run = matchingRunOnTheStandard();
    ASSERT_TRUE(run);
    press(run->Picture1[0]);
    press(run->Picture1[1]);
    ASSERT_TRUE(waitFor([run] { return run->Command1[2].isEnabled(); }, 10));
    ASSERT_NO_FATAL_FAILURE(moveTheGrid());
    run->activateWindow();
    const auto lastTick = [run] { return run->LastTick; };
    ASSERT_NO_FATAL_FAILURE(expectRefusalStays(*run, run->Command1[2], lastTick, "matching_run"));
}

}  // namespace search_refusal_timer
}  // namespace tinctor::app::readme
