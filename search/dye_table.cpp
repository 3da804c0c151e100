// TO25B as a window: load, the buttons and closing, the toggles, the materials, the limits,
// the stored pick sets and the matching run's names.
#include "search/dye_table.h"

#include "colour/caption_table.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/dyes/pick_sets.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"

#include <QCloseEvent>
#include <QPointer>
#include <string>
#include <vector>

namespace tinctor::search {

using engine::shared;

namespace {
// The reason of an OK over picks of several materials (caption text).
constexpr int PicksOfSeveralMaterialsText = 4122;

ui::FormLook tableLook() {
    ui::FormLook look;
    look.back = ui::rgb(160, 160, 160);
    return look;
}

constexpr int MaintenanceToggles[] = {9, 13, 17, 18};

double captionValue(const QWidget& control) { return platform::numericValue(ui::caption(&control).toStdString()); }

}  // namespace

TO25B::TO25B() : ui::Form("TO25B", tableLook()) {
    // Another material shown is a look that changes nothing outside the table; "確認" hands
    // the picks over with their own material. Its picks are work on the job it opened for.
    worksOnTheJob();
    setClientSize(dyeTableWidth(), dyeTableHeight());
    build(dyeTableLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Slot_Click(i); };
    Label2.Click = [this](int i) { Slot_Click(i); };
    Label3.Click = [this](int i) { Row_Click(i); };
    Label4.Click = [this](int i) { Row_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
    Label8.Click = [this](int i) { Label8_Click(i); };
    Label9.Click = [this](int i) { Label9_Click(i); };
    Label10.Click = [this](int i) { Label10_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
}

void TO25B::Form_Load() {
    auto& s = shared();
    ++s.DyeTableOpening;  // a new opening: no pick of an earlier one stays pending
    closingByHandler_ = false;
    ui::kk28ss(*this, 0, Position);
    RemoveArmed = SaveArmed = InsertArmed = MaterialCopyArmed = DyeDeleteArmed = RangeMode = 0;
    for (int i : {0, 6, 9, 13, 17, 18}) tableBack(Label6[i], 0);
    // A load starts from the design: the maintenance fields empty, "插入" and "COPY" disabled,
    // the window's own colour (a reorder ends with the window closed in its working colour).
    for (int i : {10, 11, 12, 15, 19, 21, 31}) Label6[i].setCaption({});
    setBackColour(look().back.toQColor());
    for (int b = 0; b <= 2; ++b) Command1[b].setEnabled(true);
    Command1[3].setEnabled(false);
    for (int b = 0; b <= 6; ++b) tableBack(Command1[b], 7);  // no refusal of an earlier opening
    if (s.CurrentMaterial < 1 || s.CurrentMaterial > 26) s.CurrentMaterial = 1;
    // The slot numbers kept from an earlier opening (or written by another window) are read in
    // the current material, as the working dye set is; the materials of the main window's
    // recipe rows (DyeMaterials) stay as they are until a confirm hands picks over.
    for (int k = 1; k <= Slots; ++k) {
        s.SelectionDyeNames[k].clear();
        SlotNames[k].clear();
        SlotMaterials[k] = s.CurrentMaterial;
        SlotRecords[k] = SlotRecordsSeen[k] = s.SelectionDyeRecords[k];
    }
    selectMaterial(s.CurrentMaterial - 1);
    // The stored limits, held to their labels, applied as clicks (nothing is written back).
    const engine::CombinationLimits limits = engine::readCombinationLimits();
    Label7_Click(limits.index - 1);
    Label8_Click(limits.fewest - 1);
    Label9_Click(limits.most - 1);
    PPWWPP();
    PRINT22();
    openedWith_ = currentPicks();
    pvbvb();
}

int TO25B::pickCount() const {
    int n = 0;
    for (int k = 1; k <= Slots; ++k)
        if (SlotRecords[k] >= 1) ++n;
    return n;
}

TO25B::Picks TO25B::currentPicks() const { return {SlotRecords, SlotNames, SlotMaterials}; }

ui::WorkImage TO25B::imageOf(const Picks& picks) {
    ui::WorkImage image;
    for (int k = 1; k <= Slots; ++k) {
        if (picks.records[k] < 1) continue;
        const std::string slot = ui::itemName(word::Slot, std::to_string(k));
        image.add(slot, picks.names[k]);
        image.add(slot + " " + ui::itemName(word::Material), static_cast<int>(picks.materials[k]));
    }
    return image;
}

// With no pick "確認" hands nothing over (the opener takes no empty pick): the opener keeps the
// picks it holds, so emptied slots are no work of the table.
ui::WorkImage TO25B::workToFile() const {
    if (!isLoaded()) return {};
    return imageOf(pickCount() > 0 ? currentPicks() : openedWith_);
}
ui::WorkImage TO25B::workOnFile() const { return isLoaded() ? imageOf(openedWith_) : ui::WorkImage{}; }

void TO25B::dropPicks() {
    SlotRecords = openedWith_.records;
    SlotNames = openedWith_.names;
    SlotMaterials = openedWith_.materials;
}

void TO25B::pvbvb() {
    ui::loadCaptions(*this, dyeTableCaptions());
    if (!ui::caption(&Label6[31]).isEmpty()) showLeftOut(leftOutTarget_, leftOut_);
}

std::string TO25B::tableState() const {
    std::string state = std::to_string(ShownMaterial) + "/" + std::to_string(ListPage);
    for (int16_t t : {RemoveArmed, SaveArmed, InsertArmed, MaterialCopyArmed, DyeDeleteArmed, RangeMode})
        state += "/" + std::to_string(t);
    for (int i : {10, 15, 19, 21}) state += "/" + ui::caption(&Label6[i]).toStdString();
    for (int k = 1; k <= Slots; ++k) state += "/" + std::to_string(SlotRecords[k]) + "." + std::to_string(SlotMaterials[k]);
    return state + "/" + std::to_string(engine::dyeFileGeneration());
}

void TO25B::refuse(QWidget& control, ui::Reason reason, std::function<bool()> cause) {
    if (!cause) cause = [this, state = tableState(), table = QPointer<TO25B>(this)] { return table && tableState() == state; };
    ui::refuseWhile(control, std::move(reason), std::move(cause));
}

void TO25B::Command1_Click(int index) {
    switch (index) {
        case 0:
            closeTable(true);
            return;
        case 1:
            // The picks belong to the job the table was opened for: over another, nothing goes.
            if (refusedOverAnotherJob(Command1[1])) return;
            closeTable(false);
            return;
        case 2:
            for (int k = 1; k <= Slots; ++k) {
                emptySlot(k);
                Label2[k - 1].setCaption({});
                tableBack(Label2[k - 1], 7);
            }
            PRINT22();
            return;
        case 3:
            intuudd();
            return;
        case 4:
            copyDyes();
            return;
        case 5:
            adjustMaterial();
            return;
        case 6:
            if (ui::showForm("DAT420")) tableBack(Command1[6], 7);
            else refuse(Command1[6], {reason::SelectionTableNotOpened, {}});
            return;
        default:
            return;
    }
}

bool TO25B::handBack(bool withEnd) {
    auto& s = shared();
    if (withEnd) {
        // END hands nothing over: the picks go, the opener keeps what it holds, its pending
        // pick of this opening is gone, and an opener that reads the selection finds none.
        dropPicks();
        s.SelectionDyeRecords[0] = 0;
        ++s.DyeTableOpening;
        ui::kk28ss(*this, ui::PositionSave, Position);
        return true;
    }
    // The slots are read once more, so that a dye deleted meanwhile leaves its slot rather than
    // reach the opener as a row without a dye.
    PRINT22();
    const int material = pickMaterial();
    if (material < 0) {
        // The openers read the picks as records of one material: picks of several cannot go.
        refuse(Command1[1], ui::Reason{PicksOfSeveralMaterialsText, {}}, [this] { return pickMaterial() < 0; });
        return false;
    }
    // The picks go over whole or not at all: what the main window's nine rows cannot hold
    // beside what was dyed is refused here, and the table keeps its picks.
    if (const ui::RecipeGridWriter* grid = ui::recipeGrid()) {
        std::vector<std::string> dyes;
        for (int k = 1; k <= Slots; ++k) dyes.push_back(SlotRecords[k] >= 1 ? SlotNames[k] : std::string());
        if (const int why = grid->refusalOfTablePicks(dyes); why != 0) {
            refuse(Command1[1], ui::Reason{why, {}});
            return false;
        }
    }
    // Confirm chooses: the picks go over as records of their own material, which becomes the
    // current material (the material shown when nothing is picked); each row names its material.
    s.CurrentMaterial = static_cast<int16_t>(material > 0 ? material : ShownMaterial);
    const int picks = pickCount();
    s.SelectionDyeRecords[0] = static_cast<int16_t>(picks);
    for (int k = 1; k <= Slots; ++k) {
        s.SelectionDyeRecords[k] = SlotRecordsSeen[k] = SlotRecords[k];
        s.SelectionDyeNames[k] = SlotRecords[k] >= 1 ? SlotNames[k] : std::string();
        // The rows' materials go with the picks that replace the rows: with none, the opener
        // keeps its rows, and their materials with them.
        if (picks > 0) s.DyeMaterials[k] = SlotRecords[k] >= 1 ? s.CurrentMaterial : int16_t{0};
    }
    for (int k = 1; k <= 9; ++k) {
        std::string name = platform::trimmed(ui::caption(&Label2[k - 1]).toStdString());
        if (name.empty()) continue;
        colour::BlankControlChars(name, name.size());
        s.DyeSetNames[k] = name;
    }
    if (picks > 0) openedWith_ = currentPicks();  // handed over: the opener holds them now
    ui::kk28ss(*this, ui::PositionSave, Position);
    return true;
}

void TO25B::closeTable(bool withEnd) {
    if (!handBack(withEnd)) return;
    closingByHandler_ = true;
    Unload();
}

void TO25B::closeEvent(QCloseEvent* e) {
    // A close by the window frame acts as END: it drops the picks.
    if (!closingByHandler_) {
        closingByHandler_ = true;
        handBack(true);
    }
    ui::Form::closeEvent(e);
}

void TO25B::Form_Unload(int& cancel) {
    cancel = 0;
    if (closingByHandler_) return;
    // Unloaded otherwise (the program's end): as END.
    closingByHandler_ = true;
    handBack(true);
}

void TO25B::Label5_Click(int index) {
    (void)Label5[index];  // a missing index throws before anything changes
    const auto material = static_cast<int16_t>(index + 1);
    if (MaterialCopyArmed == 1) {  // the copy target: nothing is deleted, also with "DEL" armed
        chooseCopyTarget(index);
        return;
    }
    if (DyeDeleteArmed == 1 && RemoveArmed == 1) {
        // A delete acts only on what is on screen: the material shown. Another material's number
        // deletes nothing; the toggles stay armed for the material shown.
        if (material != ShownMaterial) {
            refuse(Label5[index], {reason::MaterialDeleteShownOnly, {}}, [this, material] {
                return DyeDeleteArmed == 1 && RemoveArmed == 1 && MaterialCopyArmed == 0 && ShownMaterial != material;
            });
            return;
        }
        if (!deleteMaterialFiles(material)) return;
    }
    selectMaterial(index);
}

void TO25B::selectMaterial(int index) {
    tableBack(Label5[index], 11);  // a missing index throws before anything changes
    for (int k = 0; k < 26; ++k)
        if (k != index) tableBack(Label5[k], 7);
    ShownMaterial = static_cast<int16_t>(index + 1);
    Label11_Click(0);
    Command1[5].setEnabled(true);
    // A copy target and an insertion position belong to the material they were chosen in:
    // choose them again.
    Command1[4].setEnabled(false);
    Label6[15].setCaption({});
    Command1[3].setEnabled(false);
    Label6[10].setCaption({});
    PRINT22();
}

void TO25B::Label6_Click(int index) {
    auto toggle = [this](int16_t& armed, int label) {
        armed = armed + 1 > 1 ? 0 : 1;
        tableBack(Label6[label], armed == 1 ? 9 : 0);
    };
    if (index == 0) toggle(RemoveArmed, 0);
    else if (index == 6) toggle(SaveArmed, 6);
    else if (std::find(std::begin(MaintenanceToggles), std::end(MaintenanceToggles), index) != std::end(MaintenanceToggles))
        maintenanceToggle(index);
    else if (index >= 22 && index <= 30)
        matchingRunNames(index);
}

void TO25B::applyLimit(ui::LabelArray& labels, int index, int count) {
    tableBack(labels[index], 11);
    for (int k = 0; k < count; ++k)
        if (k != index) tableBack(labels[k], 7);
}

void TO25B::storeLimitWhenArmed(int field, int16_t value) {
    if (SaveArmed != 1) return;
    SaveArmed = 0;
    tableBack(Label6[6], 0);
    if (!engine::storeCombinationLimit(field, value)) refuse(Label6[6], {reason::CombinationLimitNotStored, {}});
}

void TO25B::Label7_Click(int index) {
    auto& s = shared();
    applyLimit(Label7, index, 12);
    s.CombinationLimit = static_cast<float>(captionValue(Label7[index]));
    s.CombinationLimitIndex = static_cast<int16_t>(index + 1);
    storeLimitWhenArmed(0, s.CombinationLimitIndex);
}

void TO25B::Label8_Click(int index) {
    auto& s = shared();
    applyLimit(Label8, index, 9);
    s.MinDyesPerCombination = static_cast<int16_t>(index + 1);
    storeLimitWhenArmed(1, s.MinDyesPerCombination);
    showCombinationCount();
}

void TO25B::Label9_Click(int index) {
    auto& s = shared();
    applyLimit(Label9, index, 9);
    s.MaxDyesPerCombination = static_cast<int16_t>(index + 1);
    storeLimitWhenArmed(2, s.MaxDyesPerCombination);
    showCombinationCount();
}

void TO25B::Label10_Click(int index) {
    // A stored set loaded replaces the picks: not over picks held (storing them passes).
    if (SaveArmed != 1 && refusedOverUnfiledWork(Label10[index])) return;  // a missing index throws here
    tableBack(Label10[index], 12);  // a missing index throws before anything changes
    for (int k = 0; k < engine::PickSets; ++k)
        if (k != index) tableBack(Label10[k], 0);
    const int set = index + 1;
    if (SaveArmed == 1) {
        PRINT22();  // the picks as they stand on the dye files now
        engine::PickSet picks{};
        for (int k = 1; k <= Slots; ++k) {
            const bool filled = SlotRecords[k] >= 1;
            picks[k] = {SlotRecords[k], filled ? SlotMaterials[k] : int16_t{0},
                        filled ? engine::dyeNameKey(SlotNames[k]) : 0u};
        }
        SaveArmed = 0;
        tableBack(Label6[6], 0);
        if (!engine::writePickSet(set, picks)) refuse(Label10[index], {reason::PickSetNotStored, {}});
        return;
    }
    // Each stored pick names one dye of its own material: it is found there again by its name,
    // also after a delete, compaction, move or reorder; a pick whose dye is gone stays empty.
    const engine::PickSet picks = engine::readPickSet(set);
    for (int k = 1; k <= Slots; ++k) {
        tableBack(Label1[k - 1], 7);
        emptySlot(k);
        std::string name;
        const int16_t record = engine::resolvePick(picks[k], name);
        if (record >= 1) setSlot(k, record, picks[k].material, name);
        Label2[k - 1].setCaption(QString::fromStdString(SlotNames[k]));
    }
    PRINT22();
}

void TO25B::matchingRunNames(int index) {
    auto& s = shared();
    const int16_t material = s.SearchDyeRequest[0];
    if (material <= 0) {
        refuse(Label6[index], {reason::NoMatchingRunNames, {}});
        return;
    }
    if (material > 26) {
        refuse(Label6[index], {reason::MatchingRunMaterialOutside, {}});
        return;
    }
    tableBack(Label6[index], 3);
    for (int k = 1; k <= Slots; ++k) emptySlot(k);
    selectMaterial(material - 1);
    const int n = std::clamp(static_cast<int>(captionValue(Label6[index])), 0, Slots);
    for (int k = 1; k <= n; ++k) {
        const std::string name = platform::trimmed(s.SearchDyeNames[k - 1]);
        int32_t record = 0;
        int16_t m = material;
        if (!name.empty()) engine::DyeHeaderFile(engine::FindByName, record, name, m);
        SlotNames[k].clear();
        if (record < 1 || record > engine::DyesPerMaterial) continue;
        setSlot(k, static_cast<int16_t>(record), material, name);
    }
    PRINT22();
}

void TO25B::Label11_Click(int index) {
    tableBack(Label11[index], 11);  // a missing index throws before anything changes
    for (int k = 0; k < ListPageCount; ++k)
        if (k != index) tableBack(Label11[k], 7);
    ListPage = static_cast<int16_t>(index + 1);
    // A marked range names rows of the page the user saw: another page (or material) clears
    // it, and the listing takes the highlights off its rows.
    Label6[19].setCaption({});
    Label6[21].setCaption({});
    PRINT11();
}

}  // namespace tinctor::search
