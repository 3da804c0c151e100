/*
 * Sets the K/S that the dye data predict against the K/S measured: the caller sums the prediction
 * with predictedDyeKs, and the two ratio functions sum the measured side themselves, so the
 * prediction must cover the same points.
 */
#include "engine/recipes/absorption_multiplier.h"

#include <cmath>

namespace tinctor::engine {

namespace {
std::optional<float> ratioOf(double predicted, double measured) {
    // A measured sum of 0, left when no point rises above the substrate, is refused here before
    // the division.
    if (!(measured > 0) || !std::isfinite(measured) || !std::isfinite(predicted)) return std::nullopt;
    const double m = predicted / measured;
    return std::isfinite(m) ? std::optional<float>(static_cast<float>(m)) : std::nullopt;
}
}  // namespace

float dyeKsSum(const colour::Curve& measuredKs, const colour::Curve& substrateKs, int first, int last) {
    float sum = 0.0f;
    for (int i = first; i <= last; ++i) {
        const float dye = measuredKs[i] - substrateKs[i];
        // A NaN difference fails this test too and adds nothing.
        if (dye > 0.0f) sum += dye;
    }
    return sum;
}

double predictedDyeKs(const platform::Bounded<float, 1, 9>& amounts, const platform::Bounded<float, 1, 9>& levels,
                      const platform::Bounded<float, 0, 341>& unitKsMatrix, int first, int last) {
    double sum = 0;
    for (int r = 1; r <= 9; ++r) {
        // The level test also keeps the division below from dividing by 0.
        if (!(levels[r] > 0.0f) || !(amounts[r] > 0.0f)) continue;
        double unitSum = 0;
        for (int i = first; i <= last; ++i) unitSum += unitKsMatrix[31 * r + i];
        // An amount of 2 at level 4 with a unit sum of 10 adds 5.
        sum += static_cast<double>(amounts[r]) / levels[r] * unitSum;
    }
    return sum;
}

std::optional<float> absorptionMultiplier(double predictedDyeKs, const colour::Curve& measuredKs,
                                          const colour::Curve& substrateKs) {
    return ratioOf(predictedDyeKs, dyeKsSum(measuredKs, substrateKs));
}

std::optional<float> ksRatio430to670(double predictedBandKs, const colour::Curve& measuredKs,
                                     const colour::Curve& substrateKs) {
    return ratioOf(predictedBandKs, dyeKsSum(measuredKs, substrateKs, KsRatioFirstPoint, KsRatioLastPoint));
}

}  // namespace tinctor::engine
