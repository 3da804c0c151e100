// Every window of the program fits a 1920 x 1080 screen with its frame: the client area plus a
// title bar and borders, as each window is first built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "tests/app/registered_windows_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

// What a window manager adds around the client area: a title bar, and a border each side.
constexpr int TitleBar = 40, Border = 8;
constexpr int ScreenWidth = 1920, ScreenHeight = 1080;

class WindowFrames : public RegisteredWindowsTest {};

TEST_F(WindowFrames, EveryRegisteredWindowFitsTheScreenWithItsFrame) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    // The copy of the names: making a window may register pickers of its own.
    std::vector<std::string> names;
    for (const auto& [name, make] : ui::windows().registry) names.push_back(name);
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        ui::Form* form = ui::windows().registry.at(name)();
        ASSERT_NE(form, nullptr) << name;
        EXPECT_LE(form->height() + TitleBar, ScreenHeight) << name << " is " << form->height() << " px high";
        EXPECT_LE(form->width() + 2 * Border, ScreenWidth) << name << " is " << form->width() << " px wide";
    }
    ASSERT_TRUE(program.title);
    EXPECT_LE(program.title->height() + TitleBar, ScreenHeight);
}

}  // namespace
}  // namespace tinctor::app
