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
    auto& s = shared();
    const int first = (ListPage - 1) * ListRowsPerPage;
    for (int j = 1; j <= ListRowsPerPage; ++j) {
        Label3[j - 1].setCaption(shown(first + j, "##0"));
        tableBack(Label3[j - 1], 7);
        ui::setForeColour(&Label3[j - 1], ui::qb(0));
        Label4[j - 1].setCaption({});
        tableBack(Label4[j - 1], 7);
    }
    int32_t n = 0;
    int16_t material = s.CurrentMaterial;
    engine::DyeHeaderFile(engine::CountRecords, n, "", material);
    n = std::min<int32_t>(n, engine::DyesPerMaterial);
    std::vector<int16_t> dyes(ListRowsPerPage, 0);
    for (int j = 1; j <= ListRowsPerPage; ++j)
        if (first + j <= n) dyes[static_cast<std::size_t>(j - 1)] = static_cast<int16_t>(first + j);
    const std::vector<engine::DyeRowData> rows = engine::readDyeRows(s.CurrentMaterial, dyes, false);
    for (int j = 1; j <= ListRowsPerPage; ++j) {
        const engine::DyeRowData& d = rows[static_cast<std::size_t>(j - 1)];
        int16_t R = 100, G = 100, B = 100, text = 0;
        if (d.dye > 0) colour::CurveSwatch(d.curve, R, G, B, text);
        Label4[j - 1].setCaption(QString::fromStdString(d.name));
        paintSwatch(Label4[j - 1], R, G, B);
        tableBack(Label3[j - 1], 7);
    }
}

void TO25B::PRINT22() {
    auto& s = shared();
    s.SelectionDyeRecords[0] = 0;
    std::vector<int16_t> records(Slots, 0);
    for (int k = 1; k <= Slots; ++k) records[static_cast<std::size_t>(k - 1)] = s.SelectionDyeRecords[k];
    const std::vector<engine::DyeRowData> rows = engine::readDyeRows(s.CurrentMaterial, records, false);
    for (int k = 1; k <= Slots; ++k) {
        Label2[k - 1].setCaption({});
        Label12[k - 1].setCaption({});
        int16_t R = 100, G = 100, B = 100, text = 0;
        const engine::DyeRowData& d = rows[static_cast<std::size_t>(k - 1)];
        // A slot names a dye of the material shown; a number that names none there (deleted,
        // or past the material's dyes) is no pick: it would hand over a row without a dye.
        if (s.SelectionDyeRecords[k] >= 1 && platform::trimmed(d.name).empty()) emptySlot(k);
        if (s.SelectionDyeRecords[k] >= 1) {
            ++s.SelectionDyeRecords[0];
            Label12[k - 1].setCaption(shown(s.CurrentMaterial, "##"));
            colour::CurveSwatch(d.curve, R, G, B, text);
            Label2[k - 1].setCaption(QString::fromStdString(d.name));
        }
        paintSwatch(Label2[k - 1], R, G, B);
    }
    showCombinationCount();
}

void TO25B::showCombinationCount() {
    // The count is always that of the picks and limits on the screen now: no picks give 0,
    // and a changed limit counts at once (a count kept from before would belong to nothing).
    // The enumerator clamps what it is given and writes it back: it gets copies, so that the
    // limits and their labels keep the user's choice.
    auto& s = shared();
    int16_t count = 0;
    if (s.SelectionDyeRecords[0] > 0) {
        int16_t n = s.SelectionDyeRecords[0], fewest = s.MinDyesPerCombination, most = s.MaxDyesPerCombination;
        count = engine::CountOnly;
        engine::EnumerateCombinations(n, fewest, most, count);
    }
    Label6[8].setCaption(shown(count, "#####0"));
}

void TO25B::emptySlot(int k) {
    auto& s = shared();
    s.SelectionDyeRecords[k] = 0;
    s.SelectionDyeNames[k].clear();
    s.DyeMaterials[k] = 0;
    SlotNames[k].clear();
}

std::vector<std::string> TO25B::dyeNames(int16_t material) {
    std::vector<int16_t> dyes(engine::DyesPerMaterial);
    for (int d = 1; d <= engine::DyesPerMaterial; ++d) dyes[static_cast<std::size_t>(d - 1)] = static_cast<int16_t>(d);
    std::vector<std::string> names(1);
    for (engine::DyeRowData& row : engine::readDyeRows(material, dyes, false)) names.push_back(platform::trimmed(row.name));
    return names;
}

void TO25B::picksFollowTheirDyes(int16_t material, const std::vector<std::string>& before) {
    auto& s = shared();
    const std::vector<std::string> after = dyeNames(material);
    // Deletes and compactions keep the order of the dyes that stay: dye r of before is the
    // next dye of after with its name, or gone.
    std::vector<int16_t> movedTo(before.size(), 0);
    std::size_t next = 1;
    for (std::size_t r = 1; r < before.size(); ++r) {
        if (before[r].empty()) continue;
        std::size_t j = next;
        while (j < after.size() && after[j].empty()) ++j;
        if (j < after.size() && after[j] == before[r]) {
            movedTo[r] = static_cast<int16_t>(j);
            next = j + 1;
        }
    }
    for (int k = 1; k <= Slots; ++k) {
        const int16_t r = s.SelectionDyeRecords[k];
        if (r < 1) continue;
        const int16_t to = static_cast<std::size_t>(r) < movedTo.size() ? movedTo[static_cast<std::size_t>(r)] : int16_t{0};
        if (to == 0) emptySlot(k);
        else s.SelectionDyeRecords[k] = to;
    }
}

void TO25B::Slot_Click(int index) {
    auto& s = shared();
    if (RemoveArmed != 1) {
        refuse(Label1[index], "a slot is emptied only with \"清除\" armed");
        return;
    }
    s.SelectionDyeRecords[index + 1] = 0;
    RemoveArmed = 0;
    tableBack(Label6[0], 0);
    PRINT22();
}

void TO25B::Row_Click(int index) {
    auto& s = shared();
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
        if (RangeMode != 1) refuse(Label3[index], "the row holds no dye to pick");
        return;
    }
    for (int k = 0; k < Slots; ++k) tableBack(Label1[k], 7);
    int already = 0;
    for (int k = 1; k <= Slots; ++k)
        if (s.SelectionDyeRecords[k] == r) already = k;
    if (already > 0) {
        tableBack(Label1[already - 1], 11);
    } else {
        int f = 0;
        for (int k = 1; k <= Slots && f == 0; ++k)
            if (s.SelectionDyeRecords[k] <= 0) f = k;
        if (f == 0 && RangeMode != 1) refuse(Label3[index], "all 24 slots hold a pick");
        if (f > 0) {
            s.SelectionDyeRecords[f] = r;
            SlotNames[f] = name;
            s.SelectionDyeNames[f] = name;
            s.DyeMaterials[f] = s.CurrentMaterial;
            for (int k = 1; k <= Slots; ++k)
                if (s.SelectionDyeRecords[k] <= 0) SlotNames[k].clear();
            for (int k = 1; k <= Slots; ++k) Label2[k - 1].setCaption(QString::fromStdString(SlotNames[k]));
        }
    }
    PRINT22();
}

void TO25B::PPWWPP() {
    auto& s = shared();
    s.SelectionDyeRecords[0] = 0;
    for (int k = 1; k <= 9; ++k) {
        const std::string name = platform::trimmed(s.DyeSetNames[k]);
        if (name.empty()) continue;
        int32_t record = 0;
        int16_t material = s.CurrentMaterial;
        engine::DyeHeaderFile(engine::FindByName, record, name, material);
        if (record < 1 || record > engine::DyesPerMaterial) continue;
        s.SelectionDyeRecords[k] = static_cast<int16_t>(record);
        // The dye stands in the current material; the slot says so for the opener.
        s.DyeMaterials[k] = s.CurrentMaterial;
        ++s.SelectionDyeRecords[0];
    }
}

}  // namespace tinctor::search
