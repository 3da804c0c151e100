// The main window's unfiled work: what the colourist would lose if the job on the screen were
// cleared or loaded over, or the program ended now. The job as SAVE would store it is compared
// with the job as it was last cleared, loaded or saved; END and the frame close are refused
// while it differs, or while another window of the program holds unfiled work of its own.
#include <QCloseEvent>
#include <QPointer>
#include <string>
#include <vector>

#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"
#include "ui/position_memory.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {

namespace {

// What the colourist typed, measured or had worked out: the fields SAVE takes from the screen,
// each row's dye with its material (a dye of another material is another dye to weigh) and
// both amounts. The working mode and the verdict follow from these and are not counted.
// The items' names as the held note shows them (caption texts).
enum JobItemText : int {
    ColourNumberItem = 4200, ProductItem, VatItem, MachineItem, FabricWeightItem, MaterialTextItem, FreeTextItem,
    JobStateItem, StandardItem, DyedSampleItem, RowItem, DyeItem, DyeMaterialItem, AmountItem, SecondAmountItem
};

ui::WorkImage jobWork(const engine::JobRecord& j) {
    using ui::itemName;
    ui::WorkImage w;
    w.add(itemName(ColourNumberItem), j.ColourNumber).add(itemName(ProductItem), j.ProductName).add(itemName(VatItem), j.VatNumber);
    w.add(itemName(MachineItem), j.MachineNumber).add(itemName(FabricWeightItem), j.FabricWeight);
    w.add(itemName(MaterialTextItem), j.Material);
    w.add(itemName(FreeTextItem), j.FreeText).add(itemName(JobStateItem), j.JobState);
    std::vector<float> standard, sample;
    for (int p = 1; p <= 31; ++p) {
        standard.push_back(j.StandardReflectance[p]);
        sample.push_back(j.BatchReflectance[p]);
    }
    w.add(itemName(StandardItem), standard).add(itemName(DyedSampleItem), sample);
    const std::string dye = itemName(DyeItem), material = itemName(DyeMaterialItem), amount = itemName(AmountItem),
                      second = itemName(SecondAmountItem);
    for (int d = 1; d <= 9; ++d) {
        const std::string row = itemName(RowItem, std::to_string(d) + ":") + " ";
        w.add(row + dye, j.DyeCodes[d]);
        w.add(row + material, j.DyeCodes[d].empty() ? 0 : static_cast<int>(j.DyeMaterials[d]));
        w.add(row + amount, j.Amounts[d]).add(row + second, j.SecondAmounts[d]);
    }
    return w;
}

}  // namespace

void MPPPM::noteFiledJob(bool withStandard) {
    FiledJob = jobOnScreen();
    if (!withStandard) FiledJob->StandardReflectance = colour::Curve{};
}

ui::WorkImage MPPPM::workToFile() const { return jobWork(jobOnScreen()); }

ui::WorkImage MPPPM::workOnFile() const { return jobWork(FiledJob.value_or(engine::JobRecord{})); }

bool MPPPM::holdsUnfiledWorkBeyond(unsigned carried) const {
    const engine::JobRecord filed = FiledJob.value_or(engine::JobRecord{});
    engine::JobRecord shown = jobOnScreen();
    if (carried & CarriesStandard) shown.StandardReflectance = filed.StandardReflectance;
    if (carried & CarriesColourNumber) shown.ColourNumber = filed.ColourNumber;
    return jobWork(shown) != jobWork(filed);
}

bool MPPPM::jobIsHeld() const { return holdsUnfiledWork() || !ui::formsHoldingWorkForTheJob().empty(); }

bool MPPPM::refusedOverUnfiledWorkBeyond(QWidget& source, unsigned carried) {
    // A tool window's work for the job on the screen keeps the job there: the tool comes to the
    // front with what keeps it, and the job changes only once that work is filed or dropped.
    if (ui::refusedWhileToolsHoldTheJob(source)) return true;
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
    // Each other window with unfiled work comes to the front, its title bar naming what keeps it.
    std::vector<ui::Form*> others;
    for (ui::Form* form : ui::formsHoldingUnfiledWork())
        if (form != this) others.push_back(form);
    ui::bringForwardHeld(others);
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
