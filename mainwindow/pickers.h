#pragma once
// The main window's small pickers (stored measurements RRRGET, phrases GET420, reflectance
// text files PATHDIR), registered by name in the window registry so that the main window and
// the tool windows show them through it. Each is made on its first showing and kept for the
// run, as every window has one instance.
#include <memory>

#include "mainwindow/phrase_picker.h"
#include "mainwindow/reflectance_file_picker.h"
#include "mainwindow/stored_measurement_picker.h"

namespace tinctor::mainwindow {

struct Pickers {
    std::unique_ptr<RRRGET> storedMeasurements;
    std::unique_ptr<GET420> phrases;
    std::unique_ptr<PATHDIR> reflectanceFiles;

    void reset() { *this = Pickers{}; }
};

Pickers& pickers();

// Registers "RRRGET", "GET420" and "PATHDIR" with ui::registerForm.
void registerPickers();

}  // namespace tinctor::mainwindow
