// TO25B's maintenance of the material's dye database by whole rows of its list: the toggles,
// range end points and the insertion position, copying or moving dyes to another material,
// deleting one dye, a range or a material's dye files, compacting, and the reorder by
// insertion (intuudd). Every destructive step needs both delete toggles armed.
#include <QPointer>
#include <algorithm>
#include <vector>

#include "colour/caption_table.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/dye_reorder.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "search/dye_table.h"
#include "ui/busy_state.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/timer.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

using engine::shared;

namespace {

QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }
double captionNumber(const QWidget& control) { return platform::numericValue(ui::caption(&control).toStdString()); }
// Why a copy left a dye out: its name is in the target already, or the target had no free entry.
constexpr int NotCopiedNameThereText = 3461, NotCopiedNoRoomText = 3462;

// Maintenance never changes the job on display: a dye its grid names stays in the material the
// row takes it from (a row without a material of its own is taken to use any). Taken out, the
// main window would work the job's figures out again without it.
bool jobOnDisplayUses(int16_t material, int16_t record) {
    const ui::RecipeGridWriter* grid = ui::recipeGrid();
    int32_t at = record;
    int16_t from = material;
    if (!grid || record < 1 || !engine::DyeHeaderFile(engine::ReadRecord, at, {}, from)) return false;
    const std::string name = platform::trimmed(engine::dyeDatabase().DyeHeaderBuffer.name);
    if (name.empty()) return false;
    for (int r = 1; r <= 9; ++r) {
        if (platform::trimmed(grid->cellText(r, ui::GridCell::DyeCode)) != name) continue;
        const int16_t own = shared().DyeMaterials[r];
        if (own < 1 || own > 26 || own == material) return true;
    }
    return false;
}
bool jobOnDisplayUsesMaterial(int16_t material) {
    const ui::RecipeGridWriter* grid = ui::recipeGrid();
    for (int r = 1; grid && r <= 9; ++r) {
        const int16_t own = shared().DyeMaterials[r];
        if (!platform::trimmed(grid->cellText(r, ui::GridCell::DyeCode)).empty() && (own < 1 || own > 26 || own == material))
            return true;
    }
    return false;
}
bool jobOnDisplayUsesAny(int16_t material, const std::vector<int16_t>& records) {
    return std::any_of(records.begin(), records.end(), [&](int16_t r) { return jobOnDisplayUses(material, r); });
}

}  // namespace

int TO25B::rangeValue(int label) const {
    const double v = captionNumber(Label6[label]);
    return v >= 1 && v <= ListRowsPerPage ? static_cast<int>(v) : 0;
}

int16_t TO25B::rowRecord(int row) const {
    const double v = captionNumber(Label3[row]);
    return v >= 1 && v <= engine::DyesPerMaterial ? static_cast<int16_t>(v) : int16_t{0};
}

void TO25B::maintenanceToggle(int index) {
    auto flip = [](int16_t& armed) { armed = armed + 1 > 1 ? 0 : 1; };
    switch (index) {
        case 9:  // the insertion position: only while "save" is armed
            if (SaveArmed != 1 && InsertArmed == 0) {
                refuse(Label6[9], {reason::InsertNeedsSave, {}},
                       [this] { return SaveArmed != 1 && InsertArmed == 0; });
                return;
            }
            flip(InsertArmed);
            tableBack(Label6[9], InsertArmed == 1 ? 9 : 0);
            return;
        case 13:
            // A marked range stays: it is what the copy takes.
            if (MaterialCopyArmed == 0 && pickCount() <= 0 && RangeMode == 0) {
                refuse(Label6[13], {reason::CopyNeedsPickOrRange, {}}, [this] {
                    return MaterialCopyArmed == 0 && pickCount() <= 0 && RangeMode == 0;
                });
                return;
            }
            Command1[4].setEnabled(false);
            Label6[15].setCaption(QStringLiteral("-"));
            Label6[31].setCaption({});  // the report of the last copy goes with a new one
            flip(MaterialCopyArmed);
            tableBack(Label6[13], MaterialCopyArmed == 1 ? 9 : 0);
            if (MaterialCopyArmed == 1)
                for (int k = 0; k < 26; ++k) tableBack(Label5[k], 14);
            else
                showMaterialRow();
            return;
        case 17:
            flip(DyeDeleteArmed);
            tableBack(Label6[17], DyeDeleteArmed == 1 ? 12 : 0);
            return;
        case 18:
            clearRange();
            flip(RangeMode);
            tableBack(Label6[18], RangeMode == 1 ? 9 : 0);
            return;
        default:
            return;
    }
}

void TO25B::showMaterialRow() {
    if (ShownMaterial < 1 || ShownMaterial > 26) ShownMaterial = 1;
    for (int k = 0; k < 26; ++k) tableBack(Label5[k], k == ShownMaterial - 1 ? 11 : 7);
}

void TO25B::markRange() {
    const int start = rangeValue(19), end = rangeValue(21);
    if (start == 0) return;
    const int last = end == 0 ? start : end;
    for (int row = std::min(start, last); row <= std::max(start, last); ++row) tableBack(Label3[row - 1], 14);
}

void TO25B::clearRange() {
    const int start = rangeValue(19), end = rangeValue(21);
    const int last = end == 0 ? start : end;
    if (start > 0)
        for (int row = std::min(start, last); row <= std::max(start, last); ++row) tableBack(Label3[row - 1], 7);
    Label6[19].setCaption({});
    Label6[21].setCaption({});
}

void TO25B::chooseCopyTarget(int index) {
    // The material shown is no target: its copy would change nothing and its move would only
    // compact it. COPY stays armed for another choice.
    if (index + 1 == ShownMaterial) {
        refuse(Label5[index], {reason::NoCopyTarget, {}},
               [this, index] { return MaterialCopyArmed == 1 && ShownMaterial == index + 1; });
        return;
    }
    const auto target = static_cast<int16_t>(index + 1);
    MaterialCopyArmed = 0;
    tableBack(Label6[13], 0);
    Label6[15].setCaption(shown(target, "###"));
    Command1[4].setEnabled(target > 0);
    showMaterialRow();
}

bool TO25B::deleteMaterialFiles(int16_t material) {
    if (jobOnDisplayUsesMaterial(material)) {
        // The toggles stay armed; the material stays on show as it is.
        refuse(Label5[material - 1], {reason::JobUsesMaterial, {}});
        return false;
    }
    // Both files go together; the routine drops what the engine keeps of the dye files.
    const bool ok = engine::DeleteDyeFiles(material);
    DyeDeleteArmed = 0;
    tableBack(Label6[17], 0);
    PRINT22();  // picks of the material go with its dyes
    if (!ok)
        refuse(Label6[17], {reason::MaterialFilesNotDeleted, {}},
               [this, material] { return ShownMaterial == material && DyeDeleteArmed == 0; });
    return true;
}

bool TO25B::maintenanceRowClick(int index) {
    if (DyeDeleteArmed == 1 && RemoveArmed == 1) {
        // A row without a dye has nothing to delete: the toggles stay armed for another row.
        if (platform::trimmed(ui::caption(&Label4[index]).toStdString()).empty() || rowRecord(index) == 0)
            refuse(Label3[index], {reason::NoDyeToDelete, {}});
        else if (jobOnDisplayUses(ShownMaterial, rowRecord(index)))
            refuse(Label3[index], {reason::JobUsesDye, {}});
        else
            deleteRowDye(index);
        return true;
    }
    if (DyeDeleteArmed == 1) {
        // An armed delete is no pick: without "清除" it deletes nothing and picks nothing.
        refuse(Label3[index], {reason::DeleteNeedsBothArmed, {}},
               [this] { return DyeDeleteArmed == 1 && RemoveArmed != 1; });
        return true;
    }
    if (RangeMode != 1) return false;
    // Marking a range picks nothing: its rows are what a copy or a delete takes.
    const int start = rangeValue(19), end = rangeValue(21);
    if (start == 0) {
        tableBack(Label3[index], 14);
        Label6[19].setCaption(shown(index + 1, "##0"));
        return true;  // the first click of a range ends here
    }
    if (end == 0) {
        Label6[21].setCaption(shown(index + 1, "##0"));
        if (index + 1 < start) {
            Label6[19].setCaption(shown(index + 1, "###"));
            Label6[21].setCaption(shown(start, "###"));
        }
    }
    markRange();
    return true;
}

bool TO25B::insertionRowClick(int index) {
    if (InsertArmed < 1) return false;
    Label6[10].setCaption(shown(rowRecord(index), "##0"));
    InsertArmed = 0;
    tableBack(Label6[9], 0);
    Command1[3].setEnabled(true);
    return true;
}

void TO25B::emptyRows() {
    for (int j = 0; j < ListRowsPerPage; ++j) {
        Label3[j].setCaption({});
        Label4[j].setCaption({});
        tableBack(Label3[j], 0);
        tableBack(Label4[j], 7);
    }
}

void TO25B::deleteRowDye(int index) {
    // The dye and its material are taken before events are let through, so that a click
    // arriving then cannot turn the delete onto another material.
    const int16_t record = rowRecord(index);
    const int16_t material = ShownMaterial;
    emptyRows();
    RemoveArmed = DyeDeleteArmed = 0;
    tableBack(Label6[0], 0);
    tableBack(Label6[17], 0);
    {
        // Events go through once (the emptied rows show); a click then is refused.
        ui::BusyScope busy(busyState());
        ui::doEventsNow();
    }
    const bool ok = engine::DeleteDye(material, record);
    selectMaterial(material - 1);  // the picks are checked against the files again
    if (!ok) refuse(Label6[17], {reason::DyeNotDeleted, {}});
}

void TO25B::adjustMaterial() {
    const int start = rangeValue(19), end = rangeValue(21);
    const int16_t material = ShownMaterial;
    std::vector<int16_t> records;
    if (start > 0 && end > 0)
        for (int row = std::min(start, end); row <= std::max(start, end); ++row) records.push_back(rowRecord(row - 1));
    const bool deleteRange = DyeDeleteArmed == 1 && RemoveArmed == 1 && start > 0 && end > 0;
    if (DyeDeleteArmed == 1 && !deleteRange) {
        // "DEL" armed asks for a delete: without "清除" or without a range none can be made,
        // and a compaction alone would renumber the dyes unasked.
        refuse(Command1[5], {reason::RangeDeleteNeeds, {}},
               [this] { return DyeDeleteArmed == 1 && !(RemoveArmed == 1 && rangeValue(19) > 0 && rangeValue(21) > 0); });
        return;
    }
    if (deleteRange && jobOnDisplayUsesAny(material, records)) {
        refuse(Command1[5], {reason::JobUsesDyeOfRange, {}});
        return;
    }
    // The picks held are the colourist's work, not handed over yet: a range holding a dye one of
    // them names is not deleted under it. The picks and the armed toggles stay; the refusal goes
    // once no pick names a dye of the range.
    const auto pickInRange = [this, table = QPointer<TO25B>(this), material, records] {
        for (int k = 1; table && k <= Slots; ++k)
            if (SlotRecords[k] >= 1 && SlotMaterials[k] == material &&
                std::find(records.begin(), records.end(), SlotRecords[k]) != records.end())
                return true;
        return false;
    };
    if (deleteRange && pickInRange()) {
        refuse(Command1[5], {reason::PickInRange, {}}, pickInRange);
        return;
    }
    emptyRows();
    Command1[5].setEnabled(false);
    RemoveArmed = DyeDeleteArmed = RangeMode = 0;
    for (int i : {0, 17, 18}) tableBack(Label6[i], 0);
    {
        ui::BusyScope busy(busyState());
        ui::doEventsNow();
    }
    // The range's delete and the compaction are one change of the material's files.
    const bool ok = deleteRange ? engine::DeleteDyesAndCompact(material, records) : engine::CompactDyeFiles(material);
    ui::clearRefusal(Command1[5]);
    tableBack(Command1[5], 7);
    selectMaterial(material - 1);
    if (!ok) refuse(Command1[5], {reason::MaterialNotCompacted, {}});
}

void TO25B::copyDyes() {
    auto& s = shared();
    const int start = rangeValue(19), end = rangeValue(21);
    const double targetValue = captionNumber(Label6[15]);
    int16_t target = targetValue >= 1 && targetValue <= 26 ? static_cast<int16_t>(targetValue) : int16_t{0};
    const int16_t move = DyeDeleteArmed == 1 && RemoveArmed == 1 ? 1 : 0;
    const bool fromSlots = start < 1 || end < 1;
    // A range is rows of the material shown; picks are dyes of their own material.
    const int source = fromSlots ? pickMaterial() : ShownMaterial;
    if (fromSlots && source == 0) {
        refuse(Command1[4], {reason::CopyNeedsPickOrRange, {}});
        return;
    }
    if (source < 0) {
        refuse(Command1[4], {reason::PicksOfSeveralMaterials, {}}, [this] { return pickMaterial() < 0; });
        return;
    }
    if (target == 0 || target == source) {
        Command1[4].setEnabled(false);
        refuse(Command1[4], {reason::CopyTargetIsOwnMaterial, {}});
        return;
    }
    std::vector<int16_t> list;
    if (fromSlots) {
        list.assign(Slots + 1, 0);
        for (int k = 1; k <= Slots; ++k) list[static_cast<std::size_t>(k)] = SlotRecords[k];
    } else {
        for (int k = 0; k <= 150; ++k) s.CandidateDyeHues[k] = 0;
        list.push_back(0);
        for (int row = start; row <= end; ++row) list.push_back(rowRecord(row - 1));
    }
    if (move == 1 && jobOnDisplayUsesAny(static_cast<int16_t>(source), list)) {
        // A copy of them stays possible: "清除" and "DEL" disarmed, COPY takes them again.
        refuse(Command1[4], {reason::JobUsesMovedDye, {}});
        return;
    }
    const int32_t count = static_cast<int32_t>(list.size()) - 1;
    std::vector<engine::LeftOutDye> leftOut;
    bool ok = false;
    {
        // The copy takes its dyes from CurrentMaterial: the source stands there for the call
        // alone, since showing a material chooses nothing for the rest of the program.
        const int16_t current = s.CurrentMaterial;
        s.CurrentMaterial = static_cast<int16_t>(source);
        ok = engine::CopyDyesToMaterial(target, list, count, move, &leftOut);
        s.CurrentMaterial = current;
    }
    // Picks that were copied leave their slots; picks left out stay, to say which they are.
    if (fromSlots && ok)
        for (int k = 1; k <= Slots; ++k) {
            const bool left = std::any_of(leftOut.begin(), leftOut.end(),
                                          [&](const engine::LeftOutDye& d) { return d.dye == SlotRecords[k]; });
            if (SlotRecords[k] >= 1 && !left) emptySlot(k);
        }
    Command1[4].setEnabled(false);
    if (move == 1) {
        DyeDeleteArmed = RemoveArmed = 0;
        tableBack(Label6[17], 0);
        tableBack(Label6[0], 0);
    }
    RangeMode = 0;
    tableBack(Label6[18], 0);
    tableBack(Command1[4], 7);
    const int16_t into = static_cast<int16_t>(captionNumber(Label6[15]));
    if (target >= 1 && target <= 26) selectMaterial(target - 1);  // the target, or the source after a move
    PRINT22();
    if (!ok) {
        showLeftOut(into, {});
        refuse(Command1[4], {reason::DyesNotCopied, {}});
        return;
    }
    showLeftOut(into, leftOut);
    if (!leftOut.empty())
        refuse(Command1[4], {reason::CopyLeftDyesOut, {}}, [this] { return !ui::caption(&Label6[31]).isEmpty(); });
}

void TO25B::showLeftOut(int16_t target, const std::vector<engine::LeftOutDye>& left) {
    // One line per reason: the names already in the target, then those that found no free entry.
    if (&left != &leftOut_) leftOut_ = left;
    leftOutTarget_ = target;
    QString text;
    for (bool inTarget : {true, false}) {
        QString names;
        for (const engine::LeftOutDye& d : left)
            if (d.nameInTarget == inTarget) names += (names.isEmpty() ? "" : ", ") + QString::fromStdString(d.name);
        if (names.isEmpty()) continue;
        const std::string why = colour::captionText(inTarget ? NotCopiedNameThereText : NotCopiedNoRoomText);
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(why) + " " + shown(target, "0") + ": " + names;
    }
    Label6[31].setCaption(text);
}

void TO25B::intuudd() {
    auto& s = shared();
    const QColor windowColour = look().back.toQColor();
    setBackColour(ui::qb(1));
    for (int b = 0; b <= 3; ++b) Command1[b].setEnabled(false);
    const double p = captionNumber(Label6[10]);
    auto refused = [&](int why) {
        // The window comes back as it was, with the refusal colour on "插入" until the picks,
        // the position, "save" or the dye files change.
        setBackColour(windowColour);
        for (int b = 0; b <= 3; ++b) Command1[b].setEnabled(true);
        refuse(Command1[3], {why, {}});
    };
    if (pickCount() == 0 || p == 0 || SaveArmed == 0) {
        refused(reason::ReorderNeeds);
        return;
    }
    if (pickMaterial() != ShownMaterial) {
        refused(reason::PicksNotOfShownMaterial);
        return;
    }
    std::vector<int16_t> slotRecords;
    for (int k = 1; k <= Slots; ++k) slotRecords.push_back(SlotRecords[k]);
    const int16_t material = ShownMaterial;
    const int32_t position = p >= 1 && p <= engine::DyesPerMaterial ? static_cast<int32_t>(p) : 0;
    engine::ReorderOutcome outcome;
    {
        ui::BusyScope busy(busyState());
        bool writingBack = false;
        outcome = engine::ReorderDyesByInsertion(material, slotRecords, position, [&](int32_t left, int32_t level) {
            if (level > 0 && !writingBack) {
                writingBack = true;
                setBackColour(ui::qb(14));
            }
            Label6[11].setCaption(shown(left, "##0"));
            if (level > 0) Label6[12].setCaption(shown(level, "##0"));
            ui::doEvents();
        });
    }
    if (outcome != engine::ReorderOutcome::Done) {
        using engine::ReorderOutcome;
        refused(outcome == ReorderOutcome::FileFailed         ? reason::ReorderNotWritten
                : outcome == ReorderOutcome::ChangedMeanwhile ? reason::FilesChangedInReorder
                : outcome == ReorderOutcome::Busy             ? reason::DyeFilesHeld
                                                              : reason::ReorderDoesNotFit);
        return;
    }
    // The dyes were renumbered: no slot number, the table's or the shared selection's, names its
    // dye any more. The reorder hands nothing over to the job on display.
    for (int k = 0; k <= Slots; ++k) s.SelectionDyeRecords[k] = 0;
    for (int k = 1; k <= Slots; ++k) {
        emptySlot(k);
        SlotRecordsSeen[k] = 0;
    }
    openedWith_ = currentPicks();
    ++s.DyeTableOpening;  // the opener's pending pick of this opening is gone
    closingByHandler_ = true;  // closes without keeping its position
    Unload();
}

}  // namespace tinctor::search
