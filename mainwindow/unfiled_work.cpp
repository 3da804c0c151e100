// The main window's unfiled work: what the colourist would lose if the job on the screen were
// cleared or loaded over, or the program ended now. The job as SAVE would store it is compared
// with the job as it was last cleared, loaded or saved; END and the frame close are refused
// while it differs, or while another window of the program holds unfiled work of its own.
#include <QCloseEvent>
#include <QPointer>

#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"
#include "ui/position_memory.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

namespace {

// What the colourist typed, measured or had worked out: the fields SAVE takes from the screen.
// The rows' materials, the working mode and the verdict follow from these and are not counted.
bool sameWork(const engine::JobRecord& a, const engine::JobRecord& b) {
    return a.ColourNumber == b.ColourNumber && a.ProductName == b.ProductName && a.VatNumber == b.VatNumber &&
           a.MachineNumber == b.MachineNumber && a.FabricWeight == b.FabricWeight && a.Material == b.Material &&
           a.FreeText == b.FreeText && a.JobState == b.JobState && a.StandardReflectance == b.StandardReflectance &&
           a.BatchReflectance == b.BatchReflectance && a.DyeCodes == b.DyeCodes && a.Amounts == b.Amounts &&
           a.SecondAmounts == b.SecondAmounts;
}

}  // namespace

void MPPPM::noteFiledJob(bool withStandard) {
    FiledJob = jobOnScreen();
    if (!withStandard) FiledJob->StandardReflectance = colour::Curve{};
}

bool MPPPM::holdsUnfiledWork() const { return holdsUnfiledWorkBeyond(CarriesNothing); }

bool MPPPM::holdsUnfiledWorkBeyond(unsigned carried) const {
    const engine::JobRecord filed = FiledJob.value_or(engine::JobRecord{});
    engine::JobRecord shown = jobOnScreen();
    if (carried & CarriesStandard) shown.StandardReflectance = filed.StandardReflectance;
    if (carried & CarriesColourNumber) shown.ColourNumber = filed.ColourNumber;
    return !sameWork(shown, filed);
}

bool MPPPM::refusedOverUnfiledWorkBeyond(QWidget& source, unsigned carried) {
    if (carried == CarriesNothing) return refusedOverUnfiledWork(source);
    if (!holdsUnfiledWorkBeyond(carried)) return false;
    ui::refuseWhile(source, [w = QPointer<MPPPM>(this), carried] { return w && w->holdsUnfiledWorkBeyond(carried); });
    return true;
}

QWidget* MPPPM::closeControl() { return &Command1[0]; }

bool MPPPM::refusedOverOtherWindowsWork(QWidget& source) {
    auto othersHold = [w = QPointer<MPPPM>(this)] {
        for (ui::Form* form : ui::formsHoldingUnfiledWork())
            if (form != w.data()) return true;
        return false;
    };
    if (!othersHold()) return false;
    ui::refuseWhile(source, othersHold);
    return true;
}

void MPPPM::showWhatKeepsTheProgram() {
    // END's own colour is the refusal colour: SAVE, which files the job, asks for attention.
    if (holdsUnfiledWork()) setBack(Command1[6], 14);
    // Each other window with unfiled work comes to the front.
    for (ui::Form* form : ui::formsHoldingUnfiledWork()) {
        if (form == this) continue;
        form->showNormal();
        form->raise();
    }
}

void MPPPM::closeEvent(QCloseEvent* e) {
    Form::closeEvent(e);
    if (!e->isAccepted()) showWhatKeepsTheProgram();
}

void MPPPM::endButton() {
    ui::Button& end = Command1[0];
    if (refusedOverUnfiledWork(end) || refusedOverOtherWindowsWork(end)) {
        showWhatKeepsTheProgram();
        return;
    }
    engine::shared().LabWindowSize = 0;  // the live CIELAB window closes itself
    kk28ss(ui::PositionSave);
    ui::endProgram();
}

}  // namespace tinctor::mainwindow
