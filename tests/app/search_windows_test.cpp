// The program's own registrations of the dye selection table and the dye table: the main
// window's two buttons show the real windows and are not refused.
#include <gtest/gtest.h>

#include "app/program.h"
#include "dyedata/dye_editor.h"
#include "dyedata/dye_selection.h"
#include "dyedata/registration.h"
#include "dyedata/selection_registration.h"
#include "engine/state/working_state.h"
#include "mainwindow/pickers.h"
#include "search/code_sets.h"
#include "search/combination_counter.h"
#include "search/dye_table.h"
#include "search/registration.h"
#include "tests/app/dye_and_search_windows_fixture.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

// Clicks buttons of the main window, the dye editor and the code sets, and checks that the window
// behind each one shows and that the button does not take the refusal colour. Every case starts a
// Program of its own and clicks the title's first label, after which the main window is there to
// click on. The windows opened from there are looked up in the dyedata and search registries after
// the click, and each pointer is checked for null before it is used.
class SearchWindowsTest : public DyeAndSearchWindowsTest {};

TEST_F(SearchWindowsTest, TheMainWindowsButtonsShowTheRealTables) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);

    // Kept by reference because the same button is read again after the click: a refusal would
    // show as its back colour.
    QWidget& selection = program.main->Command1[14];
    testing::click(&selection);
    dyedata::DAT420* table = dyedata::dyeSelectionWindow().table.get();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // The shared engine state must follow the window: it reads 1 while the selection table is
    // open.
    EXPECT_EQ(engine::shared().DyeTableState, 1);
    EXPECT_NE(ui::backColour(&selection), ui::qb(ui::RefusalColour));
    testing::click(&table->Command1[0]);
    // Closing hides the table and leaves the object in place, so the pointer stays usable here and
    // for the second opening below.
    EXPECT_FALSE(table->isVisible());

    QWidget& dyes = program.main->Command1[10];
    testing::click(&dyes);
    search::TO25B* dyeTable = search::searchWindows().dyeTable.get();
    ASSERT_NE(dyeTable, nullptr);
    EXPECT_TRUE(dyeTable->isVisible());
    EXPECT_NE(ui::backColour(&dyes), ui::qb(ui::RefusalColour));
    // The dye table's own "Dyes" button reaches the selection table.
    testing::click(&dyeTable->Command1[6]);
    // The pointer from the first opening is tested again, so the dye table's button has to bring
    // back that same window; a second instance would leave this one hidden.
    EXPECT_TRUE(table->isVisible());
    EXPECT_NE(ui::backColour(&dyeTable->Command1[6]), ui::qb(ui::RefusalColour));
    testing::click(&table->Command1[0]);
    testing::click(&dyeTable->Command1[0]);
    EXPECT_FALSE(dyeTable->isVisible());
}

TEST_F(SearchWindowsTest, TheDyeEditorsMoveButtonShowsTheDyeTable) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    testing::click(&program.main->Command1[19]);
    dyedata::zqma1* editor = dyedata::dyeDataWindows().editor.get();
    ASSERT_NE(editor, nullptr);
    testing::click(&editor->Command1[13]);
    search::TO25B* dyeTable = search::searchWindows().dyeTable.get();
    ASSERT_NE(dyeTable, nullptr);
    EXPECT_TRUE(dyeTable->isVisible());
    EXPECT_NE(ui::backColour(&editor->Command1[13]), ui::qb(ui::RefusalColour));
    testing::click(&dyeTable->Command1[0]);
    // The editor is unloaded directly, after the dye table it opened has been closed.
    editor->Unload();
}

TEST_F(SearchWindowsTest, TheCodeSetAndCounterButtonsShowTheirWindows) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);

    QWidget& codeSets = program.main->Command1[27];
    testing::click(&codeSets);
    search::COD999* sets = search::searchWindows().codeSets.get();
    ASSERT_NE(sets, nullptr);
    EXPECT_TRUE(sets->isVisible());
    EXPECT_NE(ui::backColour(&codeSets), ui::qb(ui::RefusalColour));
    // The code sets reach the dye table through the registry.
    testing::click(&sets->Label5[9]);
    search::TO25B* dyeTable = search::searchWindows().dyeTable.get();
    ASSERT_NE(dyeTable, nullptr);
    EXPECT_TRUE(dyeTable->isVisible());
    EXPECT_NE(ui::backColour(&sets->Label5[9]), ui::qb(ui::RefusalColour));
    // The dye table goes first, then the code sets that opened it, so the counter is opened with
    // neither of them showing.
    testing::click(&dyeTable->Command1[0]);
    testing::click(&sets->Command1[0]);
    EXPECT_FALSE(sets->isVisible());

    QWidget& counterButton = program.main->Command1[22];
    testing::click(&counterButton);
    search::k1199* counter = search::searchWindows().counter.get();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isVisible());
    EXPECT_NE(ui::backColour(&counterButton), ui::qb(ui::RefusalColour));
    testing::click(&counter->Command1[0]);
    EXPECT_FALSE(counter->isVisible());
}

}  // namespace
}  // namespace tinctor::app
