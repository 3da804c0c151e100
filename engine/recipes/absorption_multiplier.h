#pragma once
// The absorption multiplier of a dyeing: how much dye the material took up compared with what
// the dye data predict for the recipe dyed, the predicted K/S sum of the dyed recipe over the
// measured one, both over all 31 points. The dye data's unit K/S exclude the substrate, so the
// measured sum counts the dyes only (on a pale shade the substrate is a tenth of the dyes'
// K/S). This is the one "Absorption" figure: the main window, the correction window and the
// addition search of the colour description take it from here.
//
// The correction search of the colour description forms a second figure of the same kind over
// 430-670 nm only (points 4 to 28), where the dyes' K/S is measured best: its K/S ratio, a
// figure of its own with its own caption, never shown as the absorption multiplier.
#include <optional>

#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::engine {

inline constexpr int KsRatioFirstPoint = 4, KsRatioLastPoint = 28;  // 430 and 670 nm

// The dye K/S in a measured K/S curve: the sum over points `first` to `last` (all 31 by
// default) of the curve less the substrate's K/S, a point below the substrate counting 0. A
// zero substrate curve gives the plain sum.
float dyeKsSum(const colour::Curve& measuredKs, const colour::Curve& substrateKs, int first = 1, int last = 31);

// The K/S the dye data predict for a recipe over points `first` to `last`: the sum over the
// rows with a level and an amount above 0 of amount / level concentration × the row's unit K/S
// (elements 31 r + i of the unit K/S matrix).
double predictedDyeKs(const platform::Bounded<float, 1, 9>& amounts, const platform::Bounded<float, 1, 9>& levels,
                      const platform::Bounded<float, 0, 341>& unitKsMatrix, int first = 1, int last = 31);

// predictedDyeKs / the dye K/S of `measuredKs` over all 31 points; no value when that is 0 or
// either is not finite.
std::optional<float> absorptionMultiplier(double predictedDyeKs, const colour::Curve& measuredKs,
                                          const colour::Curve& substrateKs);

// The correction search's K/S ratio: predicted over measured dye K/S, both over 430-670 nm
// (`predictedBandKs` summed over points 4 to 28); no value as above.
std::optional<float> ksRatio430to670(double predictedBandKs, const colour::Curve& measuredKs,
                                     const colour::Curve& substrateKs);

}  // namespace tinctor::engine
