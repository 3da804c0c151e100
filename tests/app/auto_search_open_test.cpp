// The main window's "自動" reaches the program's own automatic combination search TO25.
#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/state/working_state.h"
#include "search/auto_search.h"
#include "search/registration.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

class AutoSearchOpenTest : public testing::ProgramWindowTest {
protected:
    void TearDown() override {
        search::searchWindows().reset();
        ui::windows().reset();
        engine::shared().reset();
    }
};

TEST_F(AutoSearchOpenTest, AutomaticShowsTheRealWindow) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    testing::click(&program.title->Label1[0]);
    ASSERT_TRUE(program.main);
    for (int i = 1; i <= 31; ++i) engine::shared().StandardReflectance[i] = 40.0f + static_cast<float>(i);
    QWidget& automatic = program.main->Command1[1];
    testing::click(&automatic);
    search::TO25* window = search::searchWindows().autoSearch.get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(ui::backColour(&automatic), ui::qb(ui::RefusalColour));
    EXPECT_EQ(engine::shared().SearchOpenedByMain, 1);
    testing::click(&window->Command1[0]);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(engine::shared().SearchOpenedByMain, 0);
}

}  // namespace
}  // namespace tinctor::app
