#pragma once
// The whole program on a fresh data root whose material 1 holds the recipe engine's fixture
// dyes, put there before the program starts; every window it opened goes before the test's
// application does.
#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/state/working_state.h"
#include "library/registration.h"
#include "mainwindow/pickers.h"
#include "search/registration.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/windows.h"

namespace tinctor::app {

class ProgramOnFixtureDyes : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        // The fixture's nine dyes as material 1 of the default data root, before the program starts.
        engine::test::setUpRecipeEngine();
        ui::windows().reset();
        ui::windows().EndProgram = [] {};
    }
    void TearDown() override {
        library::releaseRecipeSheetWindow();
        library::releaseLibraryWindow();
        mainwindow::pickers().reset();
        search::searchWindows().reset();
        program.main.reset();
        program.title.reset();
        testing::resetWindowModules();
    }
    // The program started through its title window, its main window over a standard of
    // fixture dyes 1 and 4 (0.5 and 0.3), material 1 the current one.
    void startOverAStandardOfDyes1And4() {
        ASSERT_TRUE(startProgram(program));
        testing::click(&program.title->Label1[0]);
        ASSERT_TRUE(program.main);
        auto& s = engine::shared();
        s.CurrentMaterial = 1;
        s.StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}});
    }
    Program program;
};

}  // namespace tinctor::app
