// The quality-control window in the program: the main window's QC button opens it (no longer
// refused) and minimises the main window; End brings the main window back.
#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/state/working_state.h"
#include "mainwindow/pickers.h"
#include "qc/qc_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

class QcInProgram : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
    }
    void TearDown() override {
        qc::releaseQcWindows();
        ui::windows().reset();
        mainwindow::pickers().reset();
    }
};

TEST_F(QcInProgram, TheMainWindowsQcButtonOpensTheWindowAndEndRestoresTheMainWindow) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    auto& main = *program.main;
    testing::click(&main.Command1[4]);
    EXPECT_NE(main.Command1[4].backColour(), ui::qb(ui::RefusalColour));
    qc::qc* w = qc::qcWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(engine::shared().QcCaller, 1);
    EXPECT_TRUE(main.isMinimized());
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(main.isMinimized());
}

}  // namespace
}  // namespace tinctor::app
