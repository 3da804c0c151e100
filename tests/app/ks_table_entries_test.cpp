// The program's own registrations: the main window's "設定" shows the factor set editor, its
// dilution-series label and the dye editor's "KS48" the dilution-series window, its 400 nm
// caption the K/S ladder page; none of them is refused.
#include <gtest/gtest.h>

#include "app/program.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_registration.h"
#include "dyedata/registration.h"
#include "mainwindow/pickers.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

// Starts the whole program and clicks from the title window into the main window, then follows
// three of its entries and one in the dye editor to the windows they open. Each step checks that
// the window object exists, that it is visible and that the clicked control did not take the
// refusal colour. The window registries outlive a single test, so the fixture resets them around
// the body.
class KsTableEntries : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
    }
    void TearDown() override {
        // The test's Program is a local of its body and is already destroyed here; only the shared
        // registries remain to be emptied.
        ui::windows().reset();
        dyedata::ksTableWindows().reset();
        dyedata::dyeDataWindows().reset();
        mainwindow::pickers().reset();
        testing::resetWindowModules();
    }
};

TEST_F(KsTableEntries, TheEntriesOfTheMainWindowAndTheDyeEditorShowTheirWindows) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    auto& main = *program.main;
    // Held by reference, so pointers filled by later clicks are seen through it.
    auto& windows = dyedata::ksTableWindows();

    testing::click(&main.Command1[18]);
    ASSERT_TRUE(windows.factorSets);
    EXPECT_TRUE(windows.factorSets->isVisible());
    EXPECT_NE(main.Command1[18].backColour(), ui::qb(ui::RefusalColour));

    testing::click(&main.Label1[59]);
    ASSERT_TRUE(windows.dilutionSeries);
    EXPECT_TRUE(windows.dilutionSeries->isVisible());
    EXPECT_NE(main.Label1[59].backColour(), ui::qb(ui::RefusalColour));

    testing::click(&main.Label9[0]);
    ASSERT_TRUE(windows.ladder);
    EXPECT_TRUE(windows.ladder->isVisible());
    EXPECT_NE(main.Label9[0].backColour(), ui::qb(ui::RefusalColour));

    // The main window's label left this window showing; unloading it first makes the visibility
    // check below depend on the dye editor's button.
    windows.dilutionSeries->Unload();
    testing::click(&main.Command1[19]);
    auto& editor = dyedata::dyeDataWindows().editor;
    ASSERT_TRUE(editor);
    testing::click(&editor->Command1[14]);
    EXPECT_TRUE(windows.dilutionSeries->isVisible());
    EXPECT_NE(editor->Command1[14].backColour(), ui::qb(ui::RefusalColour));
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(ui::windows().refusals.empty()) << ui::windows().refusals.front();
}

}  // namespace
}  // namespace tinctor::app
