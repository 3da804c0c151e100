#pragma once
// The program's registered windows made one by one on a fresh data root, for the tests that
// go over every window; the program's windows released after each test.
#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/windows.h"

namespace tinctor::app {

class RegisteredWindowsTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
    }
    void TearDown() override {
        releaseProgramWindows();
        ui::windows().reset();
    }
};

}  // namespace tinctor::app
