#include "ui/recipe_grid_writer.h"

namespace tinctor::ui {

namespace {
RecipeGridWriter*& current() {
    static RecipeGridWriter* writer = nullptr;
    return writer;
}
}  // namespace

RecipeGridWriter* recipeGrid() { return current(); }
void setRecipeGrid(RecipeGridWriter* writer) { current() = writer; }

}  // namespace tinctor::ui
