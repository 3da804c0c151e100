#pragma once
// The program's dye selection table, dye data windows and search windows opened from its main
// window; released after each test with the registry and the working state.
#include "dyedata/registration.h"
#include "dyedata/selection_registration.h"
#include "engine/state/working_state.h"
#include "mainwindow/pickers.h"
#include "search/registration.h"
#include "tests/support/program_windows.h"
#include "ui/windows.h"

namespace tinctor::app {

class DyeAndSearchWindowsTest : public testing::ProgramWindowTest {
protected:
    void TearDown() override {
        dyedata::dyeSelectionWindow().reset();
        search::searchWindows().reset();
        dyedata::dyeDataWindows().reset();
        mainwindow::pickers().reset();
        ui::windows().reset();
        engine::shared().reset();
    }
};

}  // namespace tinctor::app
