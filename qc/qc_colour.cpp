/*
 * Thin wrappers that turn a curve into its CIELAB figures or its weighted K/S mean, handing
 * callers only the results they use.
 */
#include "qc/qc_colour.h"

#include <cmath>
#include <cstdint>

#include "colour/colorimetry.h"
#include "engine/recipes/sample_evaluation.h"

namespace tinctor::qc {

bool curveLab(const colour::Curve& curve, float& L, float& a, float& b, float& C, float& h) {
    if (curve[3] <= 0) return false;
    float X = 0, Y = 0, Z = 0;
    return colour::ReflectanceToLab(curve, X, Y, Z, L, a, b, C, h);
}

float weightedKsMean(const colour::Curve& curve, colour::Curve& weighted) {
    // The peak and its point are computed too, but dropped here.
    float mean = 0, peak = 0;
    int16_t peakPoint = 0;
    engine::WeightedKsSpectrum(curve, mean, peak, peakPoint, weighted);
    return std::isfinite(mean) ? mean : 0.0f;
}

}  // namespace tinctor::qc
