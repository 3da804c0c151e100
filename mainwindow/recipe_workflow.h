#pragma once
// What the recipe workflow's files of the main window share among themselves.
#include <stdexcept>

#include "colour/curve.h"
#include "mainwindow/main_window.h"

namespace tinctor::mainwindow {

class MPPPM;

// The reflectance rows of the panel: "-" in grey on black, then each positive point of
// StandardReflectance in Label17 and of BatchReflectance in Label20.
void showCurveRows(MPPPM& w);

// Thrown when the engine refused a search because another one is running (a tool window's
// search that let this click through): the calculation ends and asks to be run again.
struct EngineBusy : std::runtime_error {
    EngineBusy() : std::runtime_error("another engine search is running") {}
};
// PredictRecipe with each recipe row in its own material, or EngineBusy when it was refused.
void predictOrThrow(const MPPPM& w);

// The rows loaded into the engine for the standard, as the calculation's first stage does:
// the dye names from the code boxes, BuildKsMatrix, each row's swatch and marks. Counts the
// rows whose dye was found and the rows with a typed amount.
struct RecipeRowCount {
    int found = 0, typed = 0;
};
RecipeRowCount loadRecipeRows(MPPPM& w);
// The three-band solve of rows 1-3 under the "VRL" header (with at least three dyes found).
void showThreeDyeColumn(MPPPM& w, int found);
// The cost of the recipe to dye next, from the dyes' prices: the corrected recipe where the
// corrected-recipe column holds one, else the recipe column (predicted, typed or reloaded).
void showRecipeCost(MPPPM& w);
// The percentages of the dyed amounts: the corrected recipe under "100" and the additions
// under "+%" ("-" in a row without a dyed amount).
void showRecipePercentages(MPPPM& w, const MPPPM::RecipeRows& used, const MPPPM::RecipeRows& corrected,
                           const MPPPM::RecipeRows& additions);

// The K/S the dye data predict for `amounts`: the sum over the usable rows (level found) whose
// amount is above 0 of amount / level concentration x the row's unit K/S.
colour::Curve rowsKs(const MPPPM::RecipeRows& amounts);

}  // namespace tinctor::mainwindow
