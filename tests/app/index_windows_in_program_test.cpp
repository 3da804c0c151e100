// The whiteness and live CIELAB windows in the program: the main window's label 31 opens the
// live window (no longer refused) and its second click closes it at the window's next tick;
// the QC window's option 34 opens the whiteness window modal over it.
#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/state/working_state.h"
#include "mainwindow/pickers.h"
#include "qc/index_windows_registration.h"
#include "qc/live_cielab_window.h"
#include "qc/qc_window.h"
#include "qc/whiteness_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

class IndexWindowsInProgram : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
    }
    void TearDown() override {
        engine::shared().LabWindowSize = 0;
        qc::releaseIndexWindows();
        qc::releaseQcWindows();
        ui::windows().reset();
        mainwindow::pickers().reset();
    }
};

TEST_F(IndexWindowsInProgram, LabelThirtyOneOpensAndClosesTheLiveWindow) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    auto& main = *program.main;
    testing::click(&main.Label1[31]);
    EXPECT_NE(ui::backColour(&main.Label1[31]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(engine::shared().LabWindowSize, 4700);
    qc::LABQC* live = qc::liveCielabWindow();
    ASSERT_TRUE(live->isVisible());
    testing::click(&main.Label1[31]);
    EXPECT_EQ(engine::shared().LabWindowSize, 0);
    live->Timer1_Timer();
    EXPECT_FALSE(live->isVisible());
}

TEST_F(IndexWindowsInProgram, QcOptionThirtyFourOpensTheWhitenessWindowModal) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    ASSERT_TRUE(ui::showForm("qc"));
    qc::qc* q = qc::qcWindow();
    testing::click(&q->Label7[34]);
    EXPECT_NE(ui::backColour(&q->Label7[34]), ui::qb(ui::RefusalColour));
    qc::WIYI* w = qc::whitenessWindow();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    testing::click(&w->Command1[1]);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace tinctor::app
