// print48's measuring: the current patch measured through the shared measurement request.
// The answer becomes the system's standard and shows at the 31 points; its reflectance at the
// analysis point is the patch's measured value, and the next patch is chosen. A request that
// gives up, or an answer without a curve, takes nothing and leaves the button usable with the
// refusal colour; a second click while waiting cancels.
#include "colour/curve.h"
#include "colour/measurement_record.h"
#include "dyedata/dilution_series.h"
#include "dyedata/editor_text.h"
#include "engine/state/working_state.h"
#include "ui/measuring_button.h"

namespace tinctor::dyedata {

using engine::shared;

void print48::measure() {
    ui::Button& button = Command1[2];
    if (ui::cancelWaitingMeasurement(Measurement.get(), Timer2, button)) return;
    paint(button, 7);
    ui::startMeasurement(Measurement, MeasurementOptions, 1, Timer2, button, 14);
}

void print48::Timer2_Timer() {
    if (ui::pollMeasurement(Measurement.get(), Timer2, Command1[2], colour::slotIsNotEmpty) != ui::MeasurementPoll::Answered)
        return;
    takeAnswer();
    paint(Command1[2], 7);
}

void print48::takeAnswer() {
    // The patch's curve is this window's own: the standard of the job in the main window
    // stays as it is.
    const colour::Curve standard = colour::recordCurve(Measurement->standardSlot());
    int lowest = 1;
    float lowestValue = 9999;
    for (int i = 1; i <= 31; ++i) {
        paint(Label7[i - 1], 7);
        Label8[i - 1].setCaption(shown(standard[i], "##0.00"));
        if (standard[i] < lowestValue) {
            lowestValue = standard[i];
            lowest = i;
        }
    }
    const int point = analysisPoint();
    if (point == 0) {
        // The first measurement without an analysis point only chooses it and patch 1.
        Label7_Click(lowest - 1);
        Label1_Click(0);
        return;
    }
    // A series keeps the one analysis point it is measured at (the "1-31" box, a loaded
    // record's own): that point alone is marked, so the wavelength marked is the one whose
    // value the patch receives. The curve's lowest point is no mark of its own; the colourist
    // reads it in the reflectance column and clicks it to analyse there instead.
    paint(Label7[point - 1], 11);
    // Without a chosen patch nothing is recorded; patch 1 is chosen at the same analysis point.
    const int patch = CurrentPatch;
    if (patch > 0) Label3[patch - 1].setCaption(shown(standard[point], "##0.00"));
    if (patch < SeriesPatches) Label1_Click(patch);
}

}  // namespace tinctor::dyedata
