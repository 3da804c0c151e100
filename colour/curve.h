#pragma once
// Curves on the system's grid: element k (1..31) is 400 + 10 (k - 1) nm; element 0 carries
// no wavelength. A reflectance curve counts as present when its 420 nm point (3) is above 0.
#include "platform/bounded.h"

namespace tinctor::colour {

using Curve = platform::Bounded<float, 0, 31>;  // reflectance in percent, or K/S
using KsCurve = Curve;

inline bool isPresent(const Curve& c) { return c[3] > 0.0f; }
inline constexpr int wavelengthOf(int point) { return 400 + 10 * (point - 1); }

}  // namespace tinctor::colour
