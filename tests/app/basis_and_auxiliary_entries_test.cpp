// The program's own registrations: the main window's 420 nm caption shows the basis-curve
// window and its auxiliaries button the auxiliaries editor; neither is refused.
#include <gtest/gtest.h>

#include "app/program.h"
#include "dyedata/basis_registration.h"
#include "mainwindow/pickers.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

// Drives the real program from its title window to two entries of the main window, and expects
// each click to bring up a visible window without the clicked control taking the refusal colour.
// The teardown resets the shared holders that the run filled.
class BasisAndAuxiliaryEntries : public testing::ProgramWindowTest {
protected:
    void TearDown() override {
        ui::windows().reset();
        dyedata::basisAndAuxiliaryWindows().reset();
        mainwindow::pickers().reset();
    }
};

TEST_F(BasisAndAuxiliaryEntries, BothEntriesOfTheMainWindowShowTheirWindows) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    auto& main = *program.main;

    testing::click(&main.Label9[2]);
    // Held by reference, so the check after the second click reads what that click stored.
    auto& windows = dyedata::basisAndAuxiliaryWindows();
    ASSERT_TRUE(windows.basisCurves);
    EXPECT_TRUE(windows.basisCurves->isVisible());
    EXPECT_NE(main.Label9[2].backColour(), ui::qb(ui::RefusalColour));

    // Ties index 25 to the auxiliaries button before it is clicked.
    EXPECT_TRUE(main.Command1[25].toolTip().contains(QStringLiteral("auxiliaries")));
    testing::click(&main.Command1[25]);
    ASSERT_TRUE(windows.auxiliaries);
    EXPECT_TRUE(windows.auxiliaries->isVisible());
    EXPECT_NE(main.Command1[25].backColour(), ui::qb(ui::RefusalColour));
    // The message is evaluated only on failure, when the list has an entry, so front() is never
    // called on an empty one.
    EXPECT_TRUE(ui::windows().refusals.empty()) << ui::windows().refusals.front();
}

}  // namespace
}  // namespace tinctor::app
