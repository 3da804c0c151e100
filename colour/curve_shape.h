#pragma once
// The shape of a reflectance curve as a handful of wavelengths: its minimum when that lies at
// 400 or 410 nm, and the points where the curve turns upward.
#include <cstdint>

#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::colour {

using CurveShapeVector = platform::Bounded<int16_t, 0, 6>;

// Elements 1..6: wavelengths in nm; element 0: the number of the last element filled by a
// turning point (0 when none). All 0 when the curve has no 420 nm value.
void CurveShapeDescriptor(const Curve& curve, CurveShapeVector& shape);

}  // namespace tinctor::colour
