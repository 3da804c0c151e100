#include "ui/recipe_grid_writer.h"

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

}  // namespace tinctor::ui
