/*
 * Holds the one pointer through which tool windows reach the main window's grid, and reads the
 * grid back as numbers. gridRecipe copies nine rows through cellText, so its result does not
 * follow later edits. Without a registered writer it returns the empty recipe.
 */
#include "ui/recipe_grid_writer.h"

#include <cmath>

#include "platform/cp950.h"
#include "platform/numeric_text.h"
#include "ui/job_identity.h"

namespace tinctor::ui {

namespace {
RecipeGridWriter*& current() {
    static RecipeGridWriter* writer = nullptr;
    return writer;
}
}  // namespace

uint64_t RecipeGridWriter::jobIdentity() const { return jobOnDisplay(); }

RecipeGridWriter* recipeGrid() { return current(); }
void setRecipeGrid(RecipeGridWriter* writer) { current() = writer; }

GridRecipe gridRecipe() {
    GridRecipe recipe;
    const RecipeGridWriter* grid = recipeGrid();
    if (!grid) return recipe;
    recipe.present = true;
    auto amount = [&](int row, GridCell cell) {
        const double v = platform::numericValue(platform::trimmed(grid->cellText(row, cell)));
        // The upper bound keeps the value inside float range before the cast: 12.5 stays 12.5f,
        // while -1 and 1e39 both give 0.
        return std::isfinite(v) && v > 0 && v < 3.0e38 ? static_cast<float>(v) : 0.0f;
    };
    for (int r = 1; r <= 9; ++r) {
        recipe.codes[r] = platform::trimmed(grid->cellText(r, GridCell::DyeCode));
        recipe.amounts[r] = amount(r, GridCell::Concentration);
        recipe.additions[r] = amount(r, GridCell::Addition);
        recipe.corrected[r] = amount(r, GridCell::CorrectedRecipe);
    }
    return recipe;
}

}  // namespace tinctor::ui
