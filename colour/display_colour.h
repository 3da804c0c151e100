#pragma once
// Approximate screen colours of measured colours, for swatches of recipe rows, dye lists and
// stored measurements, with a text colour that stays readable on them.
#include <cstdint>

#include "colour/curve.h"

namespace tinctor::colour {

// Text on a swatch: palette 0 (black) when R + G + B is above 450, else 15 (white).
inline int16_t swatchTextColour(int16_t r, int16_t g, int16_t b) { return (r + g + b > 450) ? 0 : 15; }

// CIELAB to a screen colour 0..255 per channel. The inputs are not changed; L* above 100
// counts as 100.
void LabToScreenRgb(float L, float a, float b, int16_t& R, int16_t& G, int16_t& B);

// Screen colour of a reflectance curve under the loaded weighting tables. A curve that cannot
// be evaluated (15 or fewer positive points, tables not loaded) gives a black swatch.
void CurveSwatch(const Curve& curve, int16_t& R, int16_t& G, int16_t& B, int16_t& textColour);

}  // namespace tinctor::colour
