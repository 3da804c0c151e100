#pragma once
// How a test of windows inside the program starts: Qt up and the window registry emptied, with
// an end of program that leaves the test running.
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace tinctor::testing {

inline void startProgramWindows() {
    qtApp();
    ui::windows().reset();
    ui::windows().EndProgram = [] {};
}

// A test of windows inside the program, in a fresh data root. A fixture releases its own
// windows in its TearDown.
class ProgramWindowTest : public WithTempRoot {
protected:
    void SetUp() override { startProgramWindows(); }
};

}  // namespace tinctor::testing
