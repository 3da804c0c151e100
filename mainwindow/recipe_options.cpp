// The label options that the recipe workflow relies on: the working mode (adjust 20 /
// addition 57), the weighing unit (kg 11 / g 112), the depth-change sign (+ 33 / - 34), the
// bath quantities (132, 133) and the fixed-dye column header (49, recalculate); and the
// deferred recalculation that entries ask for.
#include "colour/caption_table.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"
#include "platform/numeric_text.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

void choosePair(MPPPM& w, int chosen, int other, int on, int off) {
    setBack(w.Label1[chosen], on);
    setBack(w.Label1[other], off);
}

void chooseWorkingMode(MPPPM& w, int index) {
    w.WorkingMode = index == 20 ? 1 : 2;
    w.Command1[6].setEnabled(true);
    w.showRecipeColumnHeader();
    choosePair(w, index, index == 20 ? 57 : 20, 11, 7);
    if (w.RememberNextChoice <= 0) return;
    w.RememberNextChoice = 0;
    setBack(w.Label1[114], 0);
    shared().SettingsBuffer.setText("");
    shared().SettingsBuffer.setChars(1, 1, platform::formatNumber(w.WorkingMode, "0"));
    int32_t record = 1;
    engine::SettingsFile(engine::WriteRecord, record, 62);
}

}  // namespace

bool MPPPM::recipeOption(int index) {
    switch (index) {
        case 20:
        case 57:
            chooseWorkingMode(*this, index);
            return true;
        case 11:
        case 112:
            WeighingUnit = index == 11 ? 1000 : 1;
            choosePair(*this, index, index == 11 ? 112 : 11, 11, 7);
            pggggpg();
            return true;
        case 33:
        case 34:
            DepthChangeSign = index == 33 ? 1 : 2;
            choosePair(*this, index, index == 33 ? 34 : 33, 11, 7);
            return true;
        case 132:
        case 133:
            print7();
            return true;
        case 49:
            // Only a change of the fixed rows is recalculated, and never inside a running
            // calculation: there the change stays asked for until the header is clicked again.
            if (FixedFlagsChanged == 1 && CalculationRunning != 1) {
                FixedFlagsChanged = 0;
                Command1_Click(17);
            }
            return true;
        default:
            return false;
    }
}

void MPPPM::runDeferredRecalculation() {
    if (RecalculationRequested != 1 || CalculationRunning == 1) return;
    RecalculationRequested = 0;
    Command1_Click(17);
}

}  // namespace tinctor::mainwindow
