// A recipe that a tool window (correction, recipe workbench, colour description) wrote into
// the grid: every figure derived from it is worked out again by the recipe calculation's own
// steps, so that no weighed amount, percentage, price, three-dye figure or evaluation of the
// recipe before stays beside it. The recipe itself is not predicted anew: the corrected recipe
// and the additions stand as the tool window gave them.
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_arithmetic.h"
#include "mainwindow/recipe_cells.h"
#include "mainwindow/recipe_workflow.h"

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
        bool additionsShown = false, correctedShown = false;
        for (int r = 1; r <= 9; ++r) {
            UsedRecipe[r] = s.RecipeLevelConcentrations[r] > 0 ? amountIn(Text1[15 + r]) : 0.0f;
            corrected[r] = amountIn(Label8[35 + r]);
            additions[r] = amountIn(Label8[r - 1]);
            additionsShown = additionsShown || !trimmedText(Label8[r - 1]).empty();
            correctedShown = correctedShown || corrected[r] > 0;
        }
        // A corrected recipe without its additions (a stored round of adjust mode keeps only
        // the corrected recipe): the additions that reach it, by the calculation's own rule.
        if (correctedShown && !additionsShown) {
            additions = additionsReaching(UsedRecipe, corrected);
            for (int r = 1; r <= 9; ++r) {
                if (!(corrected[r] > 0)) continue;
                if (additions[r] > 0) showValue(Label8[r - 1], additions[r], "##0.0####");
                else showText(Label8[r - 1], "---");
            }
        }
        showRecipePercentages(*this, UsedRecipe, corrected, additions);
    }
    // The price of the recipe to dye next, as the calculation shows it.
    showRecipeCost(*this);
    pggggpg();
    noteCalculationInputs();
}

}  // namespace tinctor::mainwindow
