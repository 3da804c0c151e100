/*
 * Compares two curves in form rather than level. One function scales both by a single factor taken
 * from the first curve. The other reduces each curve to a packed list of fixed sum and compares
 * the ratios of neighbours.
 */
#include "colour/curve_comparison.h"

#include <array>
#include <cmath>

namespace tinctor::colour {

void NormalizeCurvesForPlot(const Curve& curveA, const Curve& curveB, Curve& scaledA, Curve& scaledB) {
    // The outputs are cleared before the inputs are read, so neither may be the same object as an
    // input.
    for (int i = 1; i <= 31; ++i) scaledA[i] = scaledB[i] = 0.0f;
    float sum = 0.0f;
    int positive = 0;
    for (int i = 1; i <= 31; ++i)
        if (curveA[i] > 0.0f) {
            sum += curveA[i];
            ++positive;
        }
    float factor = 0.0f;
    if (sum > 0.0f) factor = (positive <= 16 ? 500.0f : 1200.0f) / sum;
    for (int i = 1; i <= 31; ++i) {
        scaledA[i] = factor * curveA[i];
        scaledB[i] = factor * curveB[i];
    }
}

namespace {

// Slots 1..16 (index 0 unused): the positive values at the odd points, in order, scaled to
// sum 600. A missing point moves the later values forward.
std::array<float, 17> packedOddPoints(const Curve& curve) {
    std::array<float, 17> slot{};
    int n = 0;
    float sum = 0.0f;
    for (int i = 1; i <= 31; i += 2)
        if (curve[i] > 0.0f) {
            slot[++n] = curve[i];
            sum += curve[i];
        }
    // The small addend keeps the factor finite when no odd point is positive.
    const float factor = 600.0f / (sum + 0.00001f);
    for (int g = 1; g <= 16; ++g) slot[g] *= factor;
    return slot;
}

bool inBand(float v) { return v > 2.5f && v < 100.0f; }

}  // namespace

void CurveShapeDifference(const Curve& curve1, const Curve& curve2, float& index) {
    const std::array<float, 17> s1 = packedOddPoints(curve1);
    const std::array<float, 17> s2 = packedOddPoints(curve2);
    float total = 0.0f;
    for (int g = 3; g <= 13; ++g) {
        // The band also keeps the divisors above zero. Ratios of 1.1 and 1.2 at one slot add 0.025
        // to the index.
        if (!inBand(s1[g]) || !inBand(s2[g])) continue;
        total += std::fabs(s2[g + 1] / s2[g] - s1[g + 1] / s1[g]);
    }
    index = total / 4.0f;
}

}  // namespace tinctor::colour
