#pragma once
// The basis-curve window and the auxiliaries editor on a fresh data root: module state
// reset, helpers to read captions and colours, and the shipped caption files installed.
#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "colour/caption_table.h"
#include "colour/measurement_exchange.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/dyedata/widget_probes.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::dyedata::test {

namespace fs = std::filesystem;

inline void resetModules() {
    engine::shared().reset();
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    engine::basisCurveFiles().reset();
    engine::listFiles().reset();
    colour::measurementExchange().reset();
    colour::captions().reset();
    ui::windows().reset();
    ui::windows().EndProgram = [] {};
}

class DyedataTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        resetModules();
    }
    void TearDown() override { resetModules(); }
};

}  // namespace tinctor::dyedata::test
