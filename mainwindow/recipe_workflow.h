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
// PredictRecipe, or EngineBusy when it was refused.
void predictOrThrow();

// The K/S the dye data predict for `amounts`: the sum over the usable rows (level found) whose
// amount is above 0 of amount / level concentration x the row's unit K/S.
colour::Curve rowsKs(const MPPPM::RecipeRows& amounts);

}  // namespace tinctor::mainwindow
