#pragma once
// A 31-point curve (in practice a K/S curve) reduced to the yellow, red and blue strengths of
// the hue-circle model: weighted sums over the violet-blue, green and orange-red bands by
// the weight set that WeightSetNumber names (1..9), scaled by 1.05, 0.95 and 0.75.
#include <cstdint>

#include "colour/curve.h"

namespace tinctor::engine {

// setNumber receives the set actually used: WeightSetNumber, or 1 when that is 0 or above 10.
// Set 10 and negative sets add nothing (strengths 0). Elements 1..31 of the curve are read,
// element 0 never.
void ThreeBandSums(int16_t& setNumber, const colour::Curve& curve, float& yellow, float& red,
                   float& blue);

}  // namespace tinctor::engine
