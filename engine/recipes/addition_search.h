#pragma once
// The additions to a running bath: the dyed sample has been measured and the question is how
// much of which recipe dyes to add so that it reaches the standard. The search predicts the
// sample after an addition by Kubelka-Munk mixing (the measured K/S plus the added dyes' unit
// K/S), minimises the CMC(2:1) difference of that prediction under SelectedIlluminant, three
// dyes at a time with single and pair moves and a shrinking step, and scales the raw additions
// by the dyeing's absorption multiplier F. Locked rows keep their previous addition.
#include <cstdint>

#include "engine/recipes/colour_difference_correction.h"
#include "platform/bounded.h"

namespace tinctor::engine {

struct AdditionRequest {
    RowAmounts previous;                   // t: the addition made last time, per row
    platform::Bounded<int16_t, 1, 9> locks;  // 1: the row is never moved
    // Keep the tables of SelectedIlluminant and the standard's evaluation for the whole run
    // (identical results to comparing afresh at every evaluation, which false does).
    bool keepTables = true;
};

struct AdditionResult {
    float objective = 0;   // CMC(2:1) of the last prediction
    float multiplier = 1;  // F: K/S the dye data predict for the dyed recipe over the measured
    RowAmounts additions;  // F × raw addition + previous addition
    int groups = 0;        // three-row groups searched
};

// The caller sets RecipeDyeNames, RecipeConcentrations (the recipe dyed), StandardReflectance,
// BatchReflectance, RowFlags ("1": the row is skipped), SelectedIlluminant, SubstrateRecord
// and CurrentMaterial. Leaves TriadCodes (the groups), MixtureKs (the predicted reflectance of
// the raw additions), BestMixtureKs, StandardKs, NormalizedStandardKs, BatchKs, CompareVector
// and CurrentIlluminant = SelectedIlluminant. F is 1 when the dyed sample's K/S sum is not
// above 0. Returns false, changing nothing, when another engine search is running or the
// standard or dyed sample is absent.
bool AdditionSearch(const AdditionRequest& request, AdditionResult& result);

}  // namespace tinctor::engine
