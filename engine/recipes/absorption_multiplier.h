#pragma once
// The absorption multiplier of a dyeing: how much dye the material took up compared with what
// the dye data predict for the recipe dyed, the predicted K/S sum of the dyed recipe over the
// measured one. The dye data's unit K/S exclude the substrate, so the measured sum counts the
// dyes only (on a pale shade the substrate is a tenth of the dyes' K/S). The main window and
// the correction window show this one figure for the same dyeing; the correction search forms
// its strength ratio the same way over 430-670 nm.
#include <optional>

#include "colour/curve.h"

namespace tinctor::engine {

// The dye K/S in a measured K/S curve: the sum over points `first` to `last` (all 31 by
// default) of the curve less the substrate's K/S, a point below the substrate counting 0. A
// zero substrate curve gives the plain sum.
float dyeKsSum(const colour::Curve& measuredKs, const colour::Curve& substrateKs, int first = 1, int last = 31);

// predictedDyeKs / the dye K/S of `measuredKs`; no value when that is 0 or either is not finite.
std::optional<float> absorptionMultiplier(double predictedDyeKs, const colour::Curve& measuredKs,
                                          const colour::Curve& substrateKs);

}  // namespace tinctor::engine
