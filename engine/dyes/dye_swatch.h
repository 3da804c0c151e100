#pragma once
// Swatch colours of stored dyes: a level record, a dye by number, a dye by name. Each paints
// the curve's screen colour with a readable text colour (see colour::CurveSwatch); the dye's
// middle level (number of valid levels \ 2 + 1) stands for a whole dye. The curve shape of
// the working state is filled here too, beside the colour routines it serves.
#include <cstdint>
#include <string>
#include <string_view>

#include "colour/curve.h"

namespace tinctor::engine {

// Level record n (dye x 24 + level) of CurrentMaterial; n <= 0 gives all 0.
void DyeLevelSwatch(int32_t n, int16_t& R, int16_t& G, int16_t& B, int16_t& textColour);

// The dye's trimmed name and the colour of its middle level in `material`. A dye number
// outside 1..420 gives colours 0 and leaves the name as it was.
void DyeSwatchByNumber(int32_t dye, int16_t material, std::string& name, int16_t& R, int16_t& G, int16_t& B,
                       int16_t& textColour);

// The colour of the named dye's middle level; a name not found gives black with text colour 7.
void DyeSwatchByDyeName(int16_t material, std::string_view name, int16_t& R, int16_t& G, int16_t& B,
                        int16_t& textColour);

// colour::CurveShapeDescriptor into the working state's CurveShape.
void CurveShapeDescriptor(const colour::Curve& curve);

}  // namespace tinctor::engine
