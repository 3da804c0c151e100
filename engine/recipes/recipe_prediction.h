#pragma once
// The recipe engine's main entry. Without a dyed sample it predicts a recipe for the
// standard from the recipe rows' dyes (through the named dye-set solver). With a dyed sample
// it searches the amounts of the recipe dyes that, added to the dyeing, give a K/S curve of
// the standard's shape: the standard is first scaled so that it is nowhere weaker than the
// dyed sample, then single rows, pairs, triples and quadruples of neighbouring rows are moved
// together by a step search on the normalised curve shape. In addition mode with fixed rows
// it fits the other rows to the reduced K/S target that the caller left in StandardKs.
#include "platform/bounded.h"

namespace tinctor::engine {

// Callers first load the recipe rows and the substrate with BuildKsMatrix and set
// AdditionMode and FixedDyeFlags (and, in addition mode, StandardKs). On return
// RecipeConcentrations(d) holds the predicted concentration (no dyed sample, or addition mode;
// 0 for fixed rows when they were left out) or the amount to add to the dyeing. Returns false,
// changing nothing, when another engine search is running.
bool PredictRecipe();
// The same with the dye data of recipe row d looked up in `rowMaterials`[d] (below 1:
// CurrentMaterial) wherever the prediction looks dyes up (the solver without a dyed sample), as
// BuildKsMatrix(rowMaterials) loads the rows: a recipe whose rows come from several materials
// is predicted from each row's own dyes.
bool PredictRecipe(const platform::Bounded<int16_t, 1, 9>& rowMaterials);

// Amounts to add to a running bath without removing dye: p := the largest used / new over
// the rows where both are above 0 and used > new (1 when none); then used(i) := new(i) x p -
// used(i) for every row where both are above 0. Other rows keep the used amount passed in.
void AdditionsFromRecipes(const platform::Bounded<float, 1, 9>& newAmounts, platform::Bounded<float, 1, 9>& used,
                          float& p);

}  // namespace tinctor::engine
