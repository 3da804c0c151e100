// The main window's measurements: the standard button (Command1(7)) and the dyed-sample
// button (Command1(5)) send a request through the measurement exchange; Timer2 polls it and
// takes the answer into the curves, or gives up. A second click on the waiting button cancels
// the request. A request that gives up or is cancelled takes nothing: both curves stay as
// they were and the button shows the refusal colour.
#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/recipe_workflow.h"
#include "platform/format_pattern.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

using colour::MeasureState;
using engine::shared;

namespace {

constexpr int StandardButton = 7, SampleButton = 5;

void measureButtonsBack(MPPPM& w) {
    w.Command1[SampleButton].setEnabled(true);
    w.Command1[StandardButton].setEnabled(true);
    w.Timer2.setInterval(0);
}

void showArchiveNumber(ui::Label& label, const colour::MeasurementRecord& slot) {
    const int32_t number = colour::archiveNumber(slot);
    if (number > 0) showValue(label, number, "######");
}

void refuseMeasurement(MPPPM& w, int button, int why) {
    ui::refuse(w.Command1[button], {why, {}});
    w.MeasureRefusalButton = button;
}

}  // namespace

void MPPPM::measureButton(int index) {
    if (Measurement && Measurement->waiting()) {
        // The second click on the waiting button cancels its request.
        if (index == MeasuringButton) {
            Measurement->cancel();
            measureButtonsBack(*this);
            refuseMeasurement(*this, index, ui::MeasurementCancelledText);
        }
        return;
    }
    // A new standard is another job: not while a tool window holds work for the job on the screen.
    if (index == StandardButton && ui::refusedWhileToolsHoldTheJob(Command1[index])) return;
    if (MeasureRefusalButton == index) MeasureRefusalButton = 0;
    if (CandidateListInUse == 1) {
        CandidateListInUse = 0;
        int32_t record = 0;
        engine::TextListFileBySet(engine::DeleteFile, record, 99);
    }
    setBack(Command1[index], 7);
    if (index == StandardButton && SubstrateMeasureMode > 0) Label27_Click(shared().SubstrateRecord - 1);

    const colour::Curve standard = rowCurve(Label17), sample = rowCurve(Label20);
    Measurement = std::make_unique<colour::MeasurementRequest>(MeasurementOptions);
    MeasuringButton = index;
    const int16_t mode = index == StandardButton ? 1 : 2;
    const bool sent = index == StandardButton ? Measurement->send(mode, nullptr, &sample, AutoMeasure == 1 ? mode : 0)
                                              : Measurement->send(mode, &standard, nullptr, AutoMeasure == 1 ? mode : 0);
    if (!sent) {
        refuseMeasurement(*this, index, ui::MeasurementNotSentText);
        return;
    }
    MeasureRequestStart = Measurement->requestStart();
    Command1[17].setEnabled(true);
    // The other button waits; this one stays usable so that a second click can cancel.
    Command1[index == StandardButton ? SampleButton : StandardButton].setEnabled(false);
    Timer2.setInterval(10);
}

void MPPPM::Timer2_Timer() {
    if (!Measurement || !Measurement->waiting()) {
        Timer2.setInterval(0);
        return;
    }
    const MeasureState state = Measurement->tick();
    if (state == MeasureState::Waiting) return;
    measureButtonsBack(*this);
    if (state != MeasureState::Answered) {
        refuseMeasurement(*this, MeasuringButton, ui::MeasurementMissedText);
        return;
    }

    auto& s = shared();
    const colour::MeasurementRecord standardSlot = Measurement->standardSlot(), sampleSlot = Measurement->sampleSlot();
    if (colour::slotHasCurve(standardSlot)) {
        // A dyed sample comes back with the standard it was measured against: only a standard
        // measured as such, or another curve, puts another job on display.
        const colour::Curve measured = colour::recordCurve(standardSlot);
        const bool anotherStandard = MeasuringButton == StandardButton || measured != s.StandardReflectance;
        s.StandardReflectance = measured;
        showArchiveNumber(Label1[135], standardSlot);
        if (anotherStandard) raiseJobIdentity();
    }
    if (colour::slotHasCurve(sampleSlot)) {
        if (SubstrateMeasureMode == 1) {
            Command1[StandardButton].setEnabled(true);
            setBack(Command1[StandardButton], 7);
            SubstrateMeasureMode = 2;
            setBack(Label1[118], 11);
            engine::ReflectanceToKs(colour::recordCurve(sampleSlot), MeasuredSubstrateKs);
            // During a running calculation the new substrate is used by the run asked for next.
            if (CalculationRunning == 1) RecalculationRequested = 1;
            else Command1_Click(17);
            return;
        }
        s.BatchReflectance = colour::recordCurve(sampleSlot);
        showArchiveNumber(Label1[136], sampleSlot);
    }
    int32_t count = 0;
    colour::MeasurementExchangeFile(colour::ExchangeCount, count);
    if (count > 10000) colour::MeasurementExchangeFile(colour::ExchangeDelete, count);

    // The rows show what was taken: the calculation reloads its curves from them.
    showCurveRows(*this);
    followUpOnce(*this);
    Command1[6].setEnabled(true);
    if (CalculationRunning == 1) {
        // A calculation is under way (this tick came through its event pump): the new curves
        // are in the rows, which it reloads when it ends, and it is run once more afterwards.
        RecalculationRequested = 1;
        return;
    }
    PRINT31();
    Command1_Click(17);
}

}  // namespace tinctor::mainwindow
