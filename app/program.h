#pragma once
// The program: one running copy; the title window, then the main window.
#include <memory>

#include "mainwindow/main_window.h"
#include "mainwindow/title_window.h"

namespace tinctor::app {

// The program's windows, created as the start-up reaches them.
struct Program {
    std::unique_ptr<mainwindow::OPENZQ> title;
    std::unique_ptr<mainwindow::MPPPM> main;
};

// The name under which the one running copy is claimed.
inline constexpr const char* InstanceName = "tinctor";

// Claims the single running copy and shows the title window, whose hand-over shows the main
// window. False, with no window created, when another copy is running. Needs a QApplication.
bool startProgram(Program& program);

// Releases every window the registrations created (after the event loop, or a test's end).
void releaseProgramWindows();

// The whole program: the application object, start-up and event loop. Returns the exit code:
// 1, with one line on standard error, when another copy runs on the same data root. With the
// argument "--check-start" (the installation check of `scripts/run --check`) it ends by itself:
// 0 once the main window is shown and active, 3 when it has not come up within a minute.
int runProgram(int argc, char** argv);

}  // namespace tinctor::app
