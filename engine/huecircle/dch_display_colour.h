#pragma once
// The screen colour of a hue-circle point (depth D, chroma C in percent, hue H in degrees)
// for every hue-circle swatch and diagram spot: the point goes through the hue-shift table of
// its depth level (engine/hue_shift_table) and ends in the hue-circle colour of the colour
// science core.
#include <cstdint>

namespace tinctor::engine {

// The knot level among 12, 14, ..., 58 nearest to `value`; on a tie the lower one. A value
// that is not a number gives 32.
int16_t DepthLevelKnots(float value);

// Where a point is looked up and what it is displayed as: the depth D' (32 for a depth below
// 6), the table level and ratio D' / level, and the lightness, chroma and hue handed to the
// hue-circle colour (grey: chroma below 0.0001, shown at lightness D' with chroma 0).
struct DisplayPoint {
    float depth = 0;
    int16_t level = 0;
    float ratio = 0;
    bool grey = false;
    float lightness = 0, chroma = 0, hue = 0;
};

// Loads the level's table when the last one used was another (one look at its file) and
// works out the display point. A depth that is not a number is taken as below 6, a chroma
// that is not a number as grey, a hue that is not a number as 0.
DisplayPoint displayPointOf(float D, float C, float H);

// The display colour (channels 0..255) and the colour of text written on it: 15 (white) when
// R + G + B is 390 or less, else 0 (black). The inputs are not changed.
void DchToRgb(float D, float C, float H, int16_t& red, int16_t& green, int16_t& blue, int16_t& textColour);

}  // namespace tinctor::engine
