#include "engine/huecircle/dch_display_colour.h"

#include <algorithm>
#include <cmath>

#include "colour/hue_circle_colour.h"
#include "colour/hue_circle_model.h"
#include "engine/huecircle/hue_shift_table.h"

namespace tinctor::engine {

namespace {

// Below this chroma a point is grey: no hue to shift.
constexpr float GreyChroma = 0.0001f;

// The even table level of a depth of 6 or more: the depth rounded (halves to even), an odd
// level snapped to the nearest knot, and a level outside 12..58 taken as the nearest end
// table, so that a very light or very deep colour keeps its depth through the ratio instead
// of being drawn at a middle depth.
int16_t tableLevel(float depth) {
    if (depth > HueShiftLastLevel) return HueShiftLastLevel;
    auto level = static_cast<int16_t>(std::nearbyint(depth));
    if (level % 2 != 0) level = DepthLevelKnots(depth);
    return std::clamp<int16_t>(level, HueShiftFirstLevel, HueShiftLastLevel);
}

}  // namespace

int16_t DepthLevelKnots(float value) {
    if (std::isnan(value)) return HueShiftDefaultLevel;
    // Beyond the ends the distances of far values would all round alike.
    if (value >= HueShiftLastLevel) return HueShiftLastLevel;
    if (value <= HueShiftFirstLevel) return HueShiftFirstLevel;
    int16_t best = HueShiftFirstLevel;
    for (int16_t level = HueShiftFirstLevel + 2; level <= HueShiftLastLevel; level += 2)
        if (std::abs(value - level) < std::abs(value - best)) best = level;  // a tie keeps the lower
    return best;
}

DisplayPoint displayPointOf(float D, float C, float H) {
    DisplayPoint p;
    p.depth = D >= 6 && std::isfinite(D) ? D : 32.0f;
    p.level = tableLevel(p.depth);
    p.ratio = p.depth / p.level;

    auto& state = hueShiftTables();
    const HueShiftTable& t = state.Table;
    if (!(t.Level[0] == p.level && t.Level[1] > 6)) {
        int32_t unused = 0;
        int16_t level = p.level;
        HueShiftTableFile(HueShiftLoad, unused, level);
    }

    const float hue = std::isfinite(H) ? H : 0.0f;
    if (!(C >= GreyChroma) || !std::isfinite(C)) {
        p.grey = true;
        p.lightness = p.depth;
        p.chroma = 0;
        p.hue = hue;
        return p;
    }

    // Record i stands for the hue (i - 1) / 2, as its own hue field and the neutral table say:
    // the hue to a tenth of a degree, in half degrees, lies between records a and a + 1
    // (record 720 is followed by record 1 across 360 degrees).
    double turn = static_cast<double>(hue);  // a hue of 0 up to 360 is its own remainder
    if (!(turn >= 0 && turn < 360.0)) {
        turn = std::fmod(turn, 360.0);
        if (turn < 0) turn += 360.0;
    }
    const double halves = std::nearbyint(turn * 10.0) / 5.0;  // 0..720
    const double below = std::floor(halves);
    const float w = static_cast<float>(halves - below);
    const long a = static_cast<long>(below) % HueShiftRecords + 1;
    const long b = a % HueShiftRecords + 1;

    // a and b lie in 1..720: the columns are read without a bounds check at every spot.
    const float* shownHue = t.DisplayedHue.data();
    const float* chromaScale = t.ChromaScale.data();
    const float* levels = t.Level.data();
    float dh = shownHue[b] - shownHue[a];
    if (dh < 0) dh = 360 - shownHue[a] + shownHue[b];  // a step back across 360
    if (dh > 5 || dh < 0) dh = 0;                      // not a neighbour: no blend
    float shown = shownHue[a] + w * dh;
    if (shown >= 360) shown -= 360;
    const float scale = chromaScale[a] + w * (chromaScale[b] - chromaScale[a]);
    const float level = levels[a] + w * (levels[b] - levels[a]);

    float warped = 0;
    colour::WarpChroma(C, warped);
    p.hue = shown;
    p.chroma = C / 100 * scale * warped / C;
    p.lightness = (p.level + (level - p.level) * C / 100) * p.ratio;
    return p;
}

void DchToRgb(float D, float C, float H, int16_t& red, int16_t& green, int16_t& blue, int16_t& textColour) {
    DisplayPoint p = displayPointOf(D, C, H);
    colour::HueCircleColourToRgb(p.lightness, p.chroma, p.hue, red, green, blue);
    textColour = red + green + blue <= 390 ? 15 : 0;
}

}  // namespace tinctor::engine
