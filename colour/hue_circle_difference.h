#pragma once
// Colour differences in the hue-circle model and the target searches built on them. The
// difference of two points is a chromatic part, 0.42 x the chord between (C1, H1) and
// (C2, H2) in the chroma-hue plane, and a depth part, 1.3 x |D1 - D2|, combined at a right
// angle.
//
// Every search walks in small steps and is bounded: depth walks stay inside the depth scale
// 1..67, the walk along a ray stops at 200 % of the radius, every loop has an iteration cap
// and a step that no longer changes the value ends it. A non-finite input, or a wanted
// difference that the walk cannot reach inside those bounds, gives "no result":
// HueCircleNoResult in the output named with each routine.
#include <cstdint>

#include "colour/hue_circle_geometry.h"

namespace tinctor::colour {

// Writes the chromatic part, the depth part and the total difference of (H1, C1, D1) and
// (H2, C2, D2). Hues 10 and 350 are 20 degrees apart.
void SolidColourDifference(float H1, float C1, float D1, float H2, float C2, float D2,
                           float& chromatic, float& depthPart, float& total);

// The last 0.002 step from D (upward for T >= 0, downward for T < 0, when T := |T| in the
// caller's variable) whose depth difference from D does not exceed |T|; T = 0 gives D.
// result := HueCircleNoResult when D or T is not finite, or when the walk reaches the end of
// the depth scale before the wanted difference.
void SolidDepthAtDifference(float D, float& T, float& result);

// A target towards a clicked hue: first, when W > 0, D2 is moved in 0.002 steps (inside
// 1..67) so that the depth part of the difference to (H1, C1, D1) comes closest to W; when
// W > T the caller's T becomes W; then from the drawing position of (H1, C1) towards the rim
// point of the clicked hue, the first point (steps of 0.005 % of the radius) whose total
// difference from (H1, C1, D1) at depth D2 is at least T gives H2 and C2. No result
// (H2 := HueCircleNoResult, C2 unchanged): a non-finite input, a radius not above 0 or a
// negative wanted total (then nothing else is written either), or T not reached within
// 200 % of the radius.
void SolidSearchAtDifference(const DiagramGeometry& geometry, float D1, float C1, float H1,
                             float& D2, float& C2, float& H2, float& T, float W,
                             float clickedHue);

}  // namespace tinctor::colour
