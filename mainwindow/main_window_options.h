#pragma once
// The Label1 options of the main window that its load presses (see main_window_options.cpp).
namespace tinctor::mainwindow {

class MPPPM;

// Carries out the option label `index` of Label1; false when it is not one of them.
bool mainWindowOption(MPPPM& window, int index);

}  // namespace tinctor::mainwindow
