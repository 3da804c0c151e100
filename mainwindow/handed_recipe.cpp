// A recipe that a tool window (correction, recipe workbench, colour description) wrote into
// the grid: every figure derived from it is worked out again by the recipe calculation's own
// steps, so that no weighed amount, percentage, price, three-dye figure or evaluation of the
// recipe before stays beside it. The recipe itself is not predicted anew: the corrected recipe
// and the additions stand as the tool window gave them.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_arithmetic.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/recipe_workflow.h"
#include "ui/controls.h"
#include "ui/job_identity.h"

namespace tinctor::mainwindow {

using engine::shared;

void MPPPM::showHandedRecipeFigures() {
    auto& s = shared();
    if (CalculationRunning == 1) {
        // The grid writer refuses writes meanwhile; a hand-over that slipped through is
        // worked out by the calculation once it has ended.
        RecalculationRequested = 1;
        return;
    }
    const colour::Curve standard = rowCurve(Label17), sample = rowCurve(Label20);
    s.StandardReflectance = standard;
    s.BatchReflectance = sample;

    // What belonged to the recipe before the hand-over goes first.
    for (int r = 1; r <= 9; ++r) {
        clearCell(Label8[82 + r]);
        clearCell(Label8[17 + r]);
        clearCell(Label8[26 + r]);
    }
    for (int i = 95; i <= 97; ++i) clearCell(Label8[i]);
    clearCell(Label1[55]);
    clearCell(Text1[36]);
    dropBathQuantities();
    // A recipe handed over or reloaded is no prediction; the header says what the column holds.
    RecipeHeaderText = 23;
    showRecipeColumnHeader();

    PRINT31();
    if (!colour::isPresent(standard)) {
        noteCalculationInputs();
        return;
    }
    // The rows as the calculation loads them: for the standard, the dyed sample absent.
    s.BatchReflectance = colour::Curve{};
    const RecipeRowCount rows = loadRecipeRows(*this);
    showThreeDyeColumn(*this, rows.found);
    s.StandardReflectance = standard;
    s.BatchReflectance = sample;

    if (colour::isPresent(sample)) {
        RecipeRows corrected, additions;
        bool correctedShown = false;
        for (int r = 1; r <= 9; ++r) {
            UsedRecipe[r] = s.RecipeLevelConcentrations[r] > 0 ? amountIn(Text1[15 + r]) : 0.0f;
            corrected[r] = amountIn(Label8[35 + r]);
            additions[r] = amountIn(Label8[r - 1]);
            correctedShown = correctedShown || corrected[r] > 0;
        }
        // The additions are those that reach the corrected recipe from the amounts dyed, by the
        // calculation's own rule, whatever stood in their cells (a round that kept none, a tool
        // window's own figure or its "-"); a recipe of additions alone stands as it was handed.
        if (correctedShown) {
            const RecipeRows shown = additions;
            additions = additionsReaching(UsedRecipe, corrected);
            for (int r = 1; r <= 9; ++r) {
                // A cell that shows this figure already (to its last place) keeps its text.
                if (std::fabs(additions[r] - shown[r]) <= 0.000005f + 0.000001f * additions[r]) continue;
                if (additions[r] > 0) showValue(Label8[r - 1], additions[r], "##0.0####");
                else if (!trimmedText(Text1[6 + r]).empty()) showText(Label8[r - 1], "---");
                else clearCell(Label8[r - 1]);
            }
        }
        showRecipePercentages(*this, UsedRecipe, corrected, additions);
    }
    // The price of the recipe to dye next, as the calculation shows it.
    showRecipeCost(*this);
    pggggpg();
    noteCalculationInputs();
}

// ---- What was dyed is history.

namespace {

float amountOfText(const QString& text) {
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : 0.0f;
}

bool dyedRow(const MPPPM::GridRowTexts& row) { return !row.code.trimmed().isEmpty() && amountOfText(row.amount) > 0; }

}  // namespace

// A row's material goes with its dye when the dyes keep or take their rows.
void MPPPM::showRowMaterial(int r, const QString& code, int16_t material) {
    if (code.trimmed().isEmpty()) {
        showText(Label19[r - 1], "-");
        return;
    }
    if (material < 1 || material > 26) return;  // none noted: the row keeps what it shows
    shared().DyeMaterials[r] = material;
    showValue(Label19[r - 1], material, "#0");
}

namespace {
// The reasons the table's picks do not fit the recipe (caption texts).
constexpr int PicksPastNineRowsText = 4120, PicksBesideDyedText = 4121;
}  // namespace

int MPPPM::refusalOfTablePicks(const std::vector<std::string>& dyes) const {
    if (DyeTablePickPending != 1 || DyeTablePickOpening != shared().DyeTableOpening) return 0;
    // Slot r becomes row r: a pick beyond the ninth slot has no row.
    for (std::size_t k = 9; k < dyes.size(); ++k)
        if (!dyes[k].empty()) return PicksPastNineRowsText;
    const HandOverStart start = handOverStart();
    if (!start.dyedSample) return 0;
    // Over a dyed job the dyes dyed keep their rows; a pick of a dye dyed goes to its row, any
    // other pick takes a free one.
    std::array<bool, 10> taken{};
    int rows = 0;
    for (int r = 1; r <= 9; ++r) rows += dyedRow(start.rows[r]) ? 1 : 0;
    for (const std::string& dye : dyes) {
        if (dye.empty()) continue;
        const QString code = QString::fromStdString(dye).trimmed();
        int at = 0;
        for (int r = 1; r <= 9 && at == 0; ++r)
            if (dyedRow(start.rows[r]) && !taken[r] && start.rows[r].code.trimmed() == code) at = r;
        if (at > 0) taken[at] = true;
        else ++rows;
    }
    return rows > 9 ? PicksBesideDyedText : 0;
}

MPPPM::HandOverStart MPPPM::handOverStart() const {
    HandOverStart start;
    start.dyedSample = colour::isPresent(rowCurve(Label20));
    start.job = ui::jobOnDisplay();
    for (int r = 1; r <= 9; ++r) {
        start.rows[r] = {Text1[6 + r].text(), Text1[15 + r].text(), ui::caption(&Label8[r - 1]),
                         ui::caption(&Label8[35 + r])};
        start.materials[r] = shared().DyeMaterials[r];
    }
    return start;
}

bool MPPPM::keepWhatWasDyed(const HandOverStart& start) {
    if (!start.dyedSample || start.handsDyedRecord || start.job != ui::jobOnDisplay()) return true;
    const HandOverStart now = handOverStart();
    bool anyDyed = false;
    for (int r = 1; r <= 9; ++r) anyDyed = anyDyed || dyedRow(start.rows[r]);
    if (!anyDyed) return true;

    // Only the correction window's used rows speak of what was dyed (they come with the dyed
    // sample, handsDyedRecord, above); any other tool's write of an amount, even beside a
    // corrected recipe, is the recipe to dye next.
    bool intact = true;
    for (int r = 1; r <= 9 && intact; ++r) {
        const GridRowTexts& was = start.rows[r];
        const GridRowTexts& is = now.rows[r];
        if (dyedRow(was)) {
            intact = is.code.trimmed() == was.code.trimmed() && amountOfText(is.amount) == amountOfText(was.amount);
        } else {
            intact = amountOfText(is.amount) == 0;
        }
    }
    if (intact) return true;

    // The recipe handed over, row by row as the tool wrote it: a dye and its next amount.
    struct Handed {
        QString code, next;
        int16_t material = 0;
    };
    std::vector<Handed> handed;
    for (int r = 1; r <= 9; ++r) {
        const QString code = now.rows[r].code.trimmed();
        if (code.isEmpty()) continue;
        const QString next = (start.wrote[r] & WroteCorrected) ? now.rows[r].corrected
                             : (start.wrote[r] & WroteAmount) ? now.rows[r].amount
                                                               : QString();
        handed.push_back({code, next.trimmed(), now.materials[r]});
    }
    // The dyed rows stay as they were dyed, each with its material; every other row is free.
    std::array<GridRowTexts, 10> rows;
    std::array<int16_t, 10> materials{};
    std::array<bool, 10> taken{};
    for (int r = 1; r <= 9; ++r)
        if (dyedRow(start.rows[r])) {
            rows[r] = {start.rows[r].code, start.rows[r].amount, QString(), QString()};
            materials[r] = start.materials[r];
        }
    for (const Handed& h : handed) {
        int at = 0;
        for (int r = 1; r <= 9 && at == 0; ++r)
            if (dyedRow(start.rows[r]) && !taken[r] && rows[r].code.trimmed() == h.code) at = r;
        for (int r = 1; r <= 9 && at == 0; ++r)
            if (rows[r].code.trimmed().isEmpty()) at = r;
        if (at == 0) {
            // Nine rows cannot hold the dyes dyed and the dyes handed over: nothing changes.
            for (int r = 1; r <= 9; ++r) {
                Text1[6 + r].setText(start.rows[r].code);
                Text1[15 + r].setText(start.rows[r].amount);
                showText(Label8[r - 1], start.rows[r].addition.toStdString());
                showText(Label8[35 + r], start.rows[r].corrected.toStdString());
                showRowMaterial(r, start.rows[r].code, start.materials[r]);
            }
            return false;
        }
        taken[at] = true;
        if (rows[at].code.trimmed().isEmpty()) {
            rows[at].code = h.code;
            materials[at] = h.material;
        }
        rows[at].corrected = h.next;
    }
    for (int r = 1; r <= 9; ++r) {
        Text1[6 + r].setText(rows[r].code);
        Text1[15 + r].setText(rows[r].amount);
        showRowMaterial(r, rows[r].code, materials[r]);
        // The additions follow from the corrected recipe by the calculation's own rule.
        clearCell(Label8[r - 1]);
        showText(Label8[35 + r], rows[r].corrected.toStdString());
    }
    return true;
}

}  // namespace tinctor::mainwindow
