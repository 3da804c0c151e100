#pragma once
// The program-wide modules a window test starts and ends with: every one back to its state at
// program start, and the window registry with an end of program that does nothing.
#include "colour/colorimetry.h"
#include "colour/measurement_exchange.h"
#include "colour/three_dye_solve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "ui/windows.h"

namespace tinctor::testing {

inline void resetWindowModules() {
    engine::shared().reset();
    engine::dyeDatabase().reset();
    engine::dyeLevelLookup().reset();
    engine::searchControl().reset();
    engine::sampleEvaluation().reset();
    colour::colorimetry().reset();
    colour::measurementExchange().reset();
    colour::threeDyeSolve().reset();
    ui::windows().reset();
    ui::windows().EndProgram = [] {};
}

}  // namespace tinctor::testing
