// TO25B's list and slots: a page of the dye list with swatches, the slot display with the
// combination count, a pick from the list, a slot's removal, and the working dye set taken
// into the first nine slots.
#include <algorithm>

#include "colour/display_colour.h"
#include "engine/recipes/combination_enumerator.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "search/dye_table.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

using engine::shared;

namespace {

QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }

// A swatch with a text colour that reads on it: white on dark, black on light.
void paintSwatch(QWidget& control, int r, int g, int b) {
    ui::setBackColour(&control, QColor(r, g, b));
    ui::setForeColour(&control, ui::qb(r + g + b <= 450 ? 15 : 0));
}

}  // namespace

void TO25B::PRINT11() {
    const int first = (ListPage - 1) * ListRowsPerPage;
    for (int j = 1; j <= ListRowsPerPage; ++j) {
        Label3[j - 1].setCaption(shown(first + j, "##0"));
        tableBack(Label3[j - 1], 7);
        ui::setForeColour(&Label3[j - 1], ui::qb(0));
        Label4[j - 1].setCaption({});
        tableBack(Label4[j - 1], 7);
    }
    int32_t n = 0;
    int16_t material = ShownMaterial;
    engine::DyeHeaderFile(engine::CountRecords, n, "", material);
    n = std::min<int32_t>(n, engine::DyesPerMaterial);
    std::vector<int16_t> dyes(ListRowsPerPage, 0);
    for (int j = 1; j <= ListRowsPerPage; ++j)
        if (first + j <= n) dyes[static_cast<std::size_t>(j - 1)] = static_cast<int16_t>(first + j);
    const std::vector<engine::DyeRowData> rows = engine::readDyeRows(ShownMaterial, dyes, false);
    for (int j = 1; j <= ListRowsPerPage; ++j) {
        const engine::DyeRowData& d = rows[static_cast<std::size_t>(j - 1)];
        int16_t R = 100, G = 100, B = 100, text = 0;
        if (d.dye > 0) colour::CurveSwatch(d.curve, R, G, B, text);
        Label4[j - 1].setCaption(QString::fromStdString(d.name));
        paintSwatch(Label4[j - 1], R, G, B);
        tableBack(Label3[j - 1], 7);
    }
}

namespace {

// The rows of the dyes in the slots, each read in the slot's own material (one read of each
// material's files).
std::vector<engine::DyeRowData> slotRows(const platform::Bounded<int16_t, 1, Slots>& slotRecords,
                                         const platform::Bounded<int16_t, 1, Slots>& materials) {
    std::vector<engine::DyeRowData> rows(Slots + 1);
    std::vector<int16_t> done;
    for (int k = 1; k <= Slots; ++k) {
        const int16_t m = materials[k];
        if (slotRecords[k] < 1 || m < 1 || std::find(done.begin(), done.end(), m) != done.end()) continue;
        done.push_back(m);
        std::vector<int16_t> records(Slots, 0);
        for (int j = 1; j <= Slots; ++j)
            if (materials[j] == m) records[static_cast<std::size_t>(j - 1)] = slotRecords[j];
        const std::vector<engine::DyeRowData> read = engine::readDyeRows(m, records, false);
        for (int j = 1; j <= Slots; ++j)
            if (materials[j] == m) rows[static_cast<std::size_t>(j)] = read[static_cast<std::size_t>(j - 1)];
    }
    return rows;
}

}  // namespace

void TO25B::PRINT22() {
    followPicks();
    const std::vector<engine::DyeRowData> rows = slotRows(SlotRecords, SlotMaterials);
    for (int k = 1; k <= Slots; ++k) {
        Label2[k - 1].setCaption({});
        Label12[k - 1].setCaption({});
        int16_t R = 100, G = 100, B = 100, text = 0;
        // A slot shows its own dye: its name and swatch in its own material, and that material.
        if (SlotRecords[k] >= 1) {
            Label12[k - 1].setCaption(shown(SlotMaterials[k], "##"));
            colour::CurveSwatch(rows[static_cast<std::size_t>(k)].curve, R, G, B, text);
            Label2[k - 1].setCaption(QString::fromStdString(SlotNames[k]));
        }
        paintSwatch(Label2[k - 1], R, G, B);
    }
    showCombinationCount();
}

int TO25B::pickMaterial() const {
    int material = 0;
    for (int k = 1; k <= Slots; ++k) {
        if (SlotRecords[k] < 1) continue;
        if (material == 0) material = SlotMaterials[k];
        else if (material != SlotMaterials[k]) return -1;
    }
    return material;
}

void TO25B::followPicks() {
    auto& s = shared();
    const int16_t current = s.CurrentMaterial >= 1 && s.CurrentMaterial <= 26 ? s.CurrentMaterial : ShownMaterial;
    for (int k = 1; k <= Slots; ++k)
        if (s.SelectionDyeRecords[k] != SlotRecordsSeen[k]) {
            // Written by another window (the selection table's confirm): a record of the current
            // material, taken into the table's own slot.
            SlotRecords[k] = SlotRecordsSeen[k] = s.SelectionDyeRecords[k];
            SlotNames[k].clear();
            SlotMaterials[k] = current;
        }
    for (int k = 1; k <= Slots; ++k)
        if (SlotRecords[k] >= 1 && (SlotRecords[k] > engine::DyesPerMaterial || SlotMaterials[k] < 1 || SlotMaterials[k] > 26))
            emptySlot(k);
    const std::vector<engine::DyeRowData> rows = slotRows(SlotRecords, SlotMaterials);
    for (int k = 1; k <= Slots; ++k) {
        if (SlotRecords[k] < 1) continue;
        const std::string there = platform::trimmed(rows[static_cast<std::size_t>(k)].name);
        if (SlotNames[k].empty()) SlotNames[k] = there;  // a slot number kept from before: its dye now
        if (!there.empty() && there == SlotNames[k]) continue;
        // The dye left this record: it is followed to where its name stands now, or its pick goes.
        int32_t found = 0;
        int16_t material = SlotMaterials[k];
        if (!SlotNames[k].empty()) engine::DyeHeaderFile(engine::FindByName, found, SlotNames[k], material);
        if (found >= 1 && found <= engine::DyesPerMaterial) setSlot(k, static_cast<int16_t>(found), SlotMaterials[k], SlotNames[k]);
        else emptySlot(k);
    }
}

void TO25B::showCombinationCount() {
    // The count is always that of the picks and limits on the screen now: no picks give 0,
    // and a changed limit counts at once (a count kept from before would belong to nothing).
    // The enumerator clamps what it is given and writes it back: it gets copies, so that the
    // limits and their labels keep the user's choice.
    const auto& s = shared();
    int16_t count = 0;
    if (pickCount() > 0) {
        int16_t n = static_cast<int16_t>(pickCount()), fewest = s.MinDyesPerCombination, most = s.MaxDyesPerCombination;
        count = engine::CountOnly;
        engine::EnumerateCombinations(n, fewest, most, count);
    }
    Label6[8].setCaption(shown(count, "#####0"));
}

void TO25B::emptySlot(int k) { setSlot(k, 0, ShownMaterial, {}); }

void TO25B::setSlot(int k, int16_t record, int16_t material, const std::string& name) {
    SlotRecords[k] = record;
    SlotMaterials[k] = material;
    SlotNames[k] = name;
}

void TO25B::Slot_Click(int index) {
    if (RemoveArmed != 1) {
        refuse(Label1[index], {reason::EmptySlotNeedsClear, {}});
        return;
    }
    emptySlot(index + 1);
    RemoveArmed = 0;
    tableBack(Label6[0], 0);
    PRINT22();
}

void TO25B::Row_Click(int index) {
    (void)Label3[index];  // a missing index throws before anything changes
    if (maintenanceRowClick(index)) return;
    for (int j = 0; j < ListRowsPerPage; ++j) tableBack(Label3[j], 7);
    tableBack(Label3[index], 11);
    markRange();
    if (insertionRowClick(index)) return;
    const double value = platform::numericValue(ui::caption(&Label3[index]).toStdString());
    const int16_t r = value >= 1 && value <= engine::DyesPerMaterial ? static_cast<int16_t>(value) : int16_t{0};
    const std::string name = platform::trimmed(ui::caption(&Label4[index]).toStdString());
    // In range mode the click has set its end point already; the pick is only its sequel.
    if (name.empty() || r == 0) {
        if (RangeMode != 1) refuse(Label3[index], {reason::NoDyeToPick, {}});
        return;
    }
    // The picks are dyes of one material: the openers take them as records of it.
    if (const int material = pickMaterial(); material > 0 && material != ShownMaterial) {
        if (RangeMode != 1)
            refuse(Label3[index], {reason::PicksOfAnotherMaterial, {}},
                   [this, material] { return pickMaterial() == material && ShownMaterial != material; });
        return;
    }
    for (int k = 0; k < Slots; ++k) tableBack(Label1[k], 7);
    int already = 0;
    for (int k = 1; k <= Slots; ++k)
        if (SlotRecords[k] == r && SlotMaterials[k] == ShownMaterial) already = k;
    if (already > 0) {
        tableBack(Label1[already - 1], 11);
    } else {
        int f = 0;
        for (int k = 1; k <= Slots && f == 0; ++k)
            if (SlotRecords[k] <= 0) f = k;
        if (f == 0 && RangeMode != 1) refuse(Label3[index], {reason::SlotsFull, {}});
        if (f > 0) {
            setSlot(f, r, ShownMaterial, name);
            for (int k = 1; k <= Slots; ++k)
                if (SlotRecords[k] <= 0) SlotNames[k].clear();
            for (int k = 1; k <= Slots; ++k) Label2[k - 1].setCaption(QString::fromStdString(SlotNames[k]));
        }
    }
    PRINT22();
}

void TO25B::PPWWPP() {
    auto& s = shared();
    for (int k = 1; k <= 9; ++k) {
        const std::string name = platform::trimmed(s.DyeSetNames[k]);
        if (name.empty()) continue;
        int32_t record = 0;
        int16_t material = ShownMaterial;
        engine::DyeHeaderFile(engine::FindByName, record, name, material);
        if (record < 1 || record > engine::DyesPerMaterial) continue;
        setSlot(k, static_cast<int16_t>(record), ShownMaterial, name);
    }
}

}  // namespace tinctor::search
