#pragma once
// The Kubelka-Munk layer of the recipe engine: weighted K/S of reflectance curves, curve
// normalisation for shape comparisons, and the unit K/S matrix of the nine recipe rows. The
// routines work on the working state (KsWeights, the recipe rows, the curves, UnitKsMatrix).
#include <cmath>
#include <cstdint>
#include <string>

#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::engine {

// Fills KsWeights 1..31 from the active factor set (element 32), element 0 := 1 (loaded).
void LoadKsWeights();

// K/S = (1 - R)^2 / 2R (R as a fraction) times the point's factor, at every point with R above
// 0. A point with R at or below 0 keeps the value that `ks` already held, unweighted again.
void ReflectanceToKs(const colour::Curve& curve, colour::KsCurve& ks);

// Scales a K/S curve so that its positive points sum to 1600 (500 when 16 or fewer points are
// positive). `factor` returns the scale; it keeps the caller's value when no point is positive.
void NormaliseCurve(const colour::KsCurve& curve, colour::KsCurve& normalised, float& factor);

// Substrate, the standard's K/S, the target slots and the unit K/S of every named recipe row.
// The rows chosen are kept: a build that reads the same names, requested amounts, material,
// substrate K/S, standard and K/S weights from unchanged kept dye files takes them again.
void BuildKsMatrix();
// The same, each row looked up in its own material (a row's material below 1: CurrentMaterial):
// a recipe whose rows came from different materials, or whose materials are not the one in
// force, computes every row under the material it was chosen in.
using RowMaterials = platform::Bounded<int16_t, 1, 9>;
void BuildKsMatrix(const RowMaterials& rowMaterials);
// How many builds took their rows from the keep: a count the tests read.
int64_t keptRowsTaken();

// Loads one recipe row as BuildKsMatrix does. A dye that is not found or has no usable level
// empties the row's name (and `name`); the colour outputs then stay 100, 100, 100 and 7.
void LoadDyeIntoKsMatrix(int16_t row, std::string& name, float concentration, int16_t& red, int16_t& green,
                         int16_t& blue, int16_t& textColour);

// K/S of a reflectance in percent without factors; 0 when R is not above 0.
inline double kubelkaMunk(double percent) {
    if (!(percent > 0) || !std::isfinite(percent)) return 0;
    const double rho = percent / 100.0;
    return (1 - rho) * (1 - rho) / (2 * rho);
}

}  // namespace tinctor::engine
