// What the figures on the screen were worked out from. An activation that finds all of it as
// it was leaves the grid, the evaluation and every figure alone: coming back from a window that
// changed nothing the calculation depends on is no reason to predict again. The dye data are
// the stored records the calculation reads for the grid's dyes, not the dye files as a whole:
// choosing, viewing or clearing a dye in a dye window writes the editor's working levels (and
// so moves the dye-file generation) but changes none of them.
#include <cmath>

#include "colour/colorimetry.h"
#include "engine/dyes/recipe_dye_records.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pickers.h"
#include "mainwindow/recipe_cells.h"

namespace tinctor::mainwindow {

MPPPM::CalculationInputs MPPPM::calculationInputs() const {
    CalculationInputs in;
    auto& s = engine::shared();
    platform::Bounded<std::string, 1, 9> names;
    for (int r = 1; r <= 9; ++r) names[r] = trimmedText(Text1[6 + r]);
    // Each row's dye as its own material holds it; the material another window has in force
    // is no input of these figures.
    in.materials = rowMaterials();
    in.dyeRecords = engine::recipeDyeRecords(in.materials, names, s.SubstrateRecord);
    in.observer = ownColourSettings().observer;
    in.ksOptions = colour::identityOf(engine::ks20FilePath());
    in.weightingTables = colour::identityOf(colour::weightingTablePath());
    in.standard = rowCurve(Label17);
    in.sample = rowCurve(Label20);
    return in;
}

void MPPPM::noteCalculationInputs() { NotedCalculationInputs = calculationInputs(); }

void MPPPM::takeCurvesFromRows() {
    // A curve a picker's confirm handed over (a reflectance file's OK, a stored measurement
    // picked) waits in the shared curve for the activation to take it up: a box whose focus
    // leaves as the main window becomes active again must not put the row's old curve over it.
    const auto& s = engine::shared();
    const bool fileOpen = pickers().reflectanceFiles && pickers().reflectanceFiles->isVisible();
    const bool storedOpen = pickers().storedMeasurements && pickers().storedMeasurements->isVisible();
    const int pickedFile = s.QtxPickTarget >= 1 && !fileOpen ? s.QtxPickTarget : 0;
    const int pickedStored = s.MeasurementPick > 0 && !storedOpen ? MeasurementPickTarget : 0;
    auto pending = [&](int target) { return pickedFile == target || pickedStored == target; };
    auto take = [](colour::Curve& shared, const colour::Curve& row) {
        for (int p = 1; p <= 31; ++p)
            if (!(std::fabs(shared[p] - row[p]) <= 0.00501f)) {
                shared = row;
                return;
            }
    };
    if (!pending(1)) take(engine::shared().StandardReflectance, rowCurve(Label17));
    if (!pending(2)) take(engine::shared().BatchReflectance, rowCurve(Label20));
}

bool MPPPM::calculationInputsChanged() const {
    return !NotedCalculationInputs || !(*NotedCalculationInputs == calculationInputs());
}

}  // namespace tinctor::mainwindow
