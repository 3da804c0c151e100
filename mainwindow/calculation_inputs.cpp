// What the figures on the screen were worked out from. An activation that finds all of it as
// it was leaves the grid, the evaluation and every figure alone: coming back from a window that
// changed nothing the calculation depends on is no reason to predict again.
#include "colour/colorimetry.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"

namespace tinctor::mainwindow {

MPPPM::CalculationInputs MPPPM::calculationInputs() const {
    CalculationInputs in;
    in.dyeFiles = engine::dyeFileGeneration();
    in.material = engine::shared().CurrentMaterial;
    in.ksOptions = colour::identityOf(engine::ks20FilePath());
    in.weightingTables = colour::identityOf(colour::weightingTablePath());
    in.standard = rowCurve(Label17);
    in.sample = rowCurve(Label20);
    return in;
}

void MPPPM::noteCalculationInputs() { NotedCalculationInputs = calculationInputs(); }

bool MPPPM::calculationInputsChanged() const {
    return !NotedCalculationInputs || !(*NotedCalculationInputs == calculationInputs());
}

}  // namespace tinctor::mainwindow
