#pragma once
// The figures of the correction window's colour-difference panel: the measured dyed sample
// against its standard under the window's six illuminants, the full comparison under the
// chosen one, and the two strengths. Qt-free; the window only formats them.
#include <cstdint>

#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::engine {

struct ColourDifferencePanel {
    bool standardPresent = false, samplePresent = false;
    platform::Bounded<float, 1, 6> SixDeltaE;  // D65, A, TL84, CWF, U3000, C
    float MetamerismIndexValue = 0;
    // CompareVector under the chosen illuminant (elements 1..40).
    platform::Bounded<float, 1, 40> Compare;
    float Xs = 0, Ys = 0, Zs = 0, Xb = 0, Yb = 0, Zb = 0;
    float Chromatic = 0, Lightness = 0;  // the two partial CMC(2:1) differences
    // Strengths in percent; not shown when the standard's sum (largest K/S) is not above 0.
    float AreaStrength = 0, PeakStrength = 0;
    bool AreaShown = false, PeakShown = false;
};

// Both curves present: every figure. Only the standard present: its own coordinates (it is
// compared with itself) and no sample figures. `CurrentIlluminant` is left at C (code 3)
// whenever the standard is present.
ColourDifferencePanel colourDifferencePanel(const colour::Curve& standard, const colour::Curve& sample,
                                            int16_t chosenIlluminant);

// The strengths of a sample against its standard from K/S with the active factors: by area
// (summed K/S) and by peak (largest K/S point); a point at or below 0 keeps the K/S of the
// point before it.
void sampleStrengths(const colour::Curve& standard, const colour::Curve& sample, ColourDifferencePanel& out);

}  // namespace tinctor::engine
