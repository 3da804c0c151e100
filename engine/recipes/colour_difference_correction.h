#pragma once
// Correcting a recipe after a trial dyeing, three dyes at a time. The correction search looks
// for the concentration changes that bring the dyed sample plus the changes closest to the
// standard, in K/S over 430-670 nm (mode 0) or in CMC(2:1) under SelectedIlluminant (mode 1),
// working through every group of three recipe dyes with single and pair moves. The hue
// ranking serves the colour-description window: it ranks the three-dye groups of a recipe by
// how well a linear three-dye solve in yellow, red and blue strengths reaches the standard.
#include <cstdint>

#include "platform/bounded.h"

namespace tinctor::engine {

// Module state: yellow, red and blue strengths (three-band sums). Element 0: the standard's
// K/S; 1-9: the unit K/S of recipe rows 1-9 (0 for an empty row); 10: the dyed sample's K/S;
// 11: the target of the three-dye solve; 12: measured strength over the strength the dye data
// predict for the dyed recipe. They persist: SolveThreeDyesMin uses what the ranking left.
struct ColourDifferenceCorrection {
    platform::Bounded<float, 0, 12> RowYellowStrengths, RowRedStrengths, RowBlueStrengths;
    void reset() { *this = ColourDifferenceCorrection{}; }
};
ColourDifferenceCorrection& colourDifferenceCorrection();

using RowAmounts = platform::Bounded<float, 1, 9>;

// The caller sets RecipeDyeNames, RecipeConcentrations (the recipe that was dyed),
// StandardReflectance, BatchReflectance, RowFlags, SelectedIlluminant, SubstrateRecord and
// CurrentMaterial. Out: the corrections (a row never loses more dye than the recipe put in;
// rows flagged "1" keep 0), the final objective, the strength ratio (the K/S that the dye
// data predict for the dyed recipe over the K/S measured, 430-670 nm; 1 when either is 0),
// BestMixtureKs (dyed sample plus corrections), MixtureKs (the reflectance it predicts),
// StandardKs, NormalizedStandardKs, BatchKs, TriadCodes and what BuildKsMatrix writes; in mode 1
// CompareVector and CurrentIlluminant = SelectedIlluminant. Without a dyed sample mode 1
// becomes 0 and RecipeConcentrations are cleared. Returns false, changing nothing, when another
// engine search is running.
bool CorrectRecipeByColourDifference(float& objective, RowAmounts& corrections, float& strengthRatio, int16_t& mode);

// Solves the three-dye group in TriadRows 10-12 for the target in element 11 of the strength
// arrays less the other recipe rows; the amounts go to element 4 of SolveRow1..3 and the
// smallest is returned. Does nothing unless TriadRows 10-12 hold recipe rows 1..9.
void SolveThreeDyesMin(float& value);

// Ranks the three-dye groups of recipe rows 1-9, best first, at most 33 (element 0 = count),
// when a dyed sample is present; without one solves the first three rows still without an
// amount. Does nothing without a standard or with fewer than three usable rows; the list is
// empty when a band strength it divides by is not above 0.
void TryCombinationsForHue(platform::Bounded<int16_t, 0, 33>& groups);

}  // namespace tinctor::engine
