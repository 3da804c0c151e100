#include "engine/recipes/absorption_multiplier.h"

#include <cmath>

namespace tinctor::engine {

float dyeKsSum(const colour::Curve& measuredKs, const colour::Curve& substrateKs, int first, int last) {
    float sum = 0.0f;
    for (int i = first; i <= last; ++i) {
        const float dye = measuredKs[i] - substrateKs[i];
        if (dye > 0.0f) sum += dye;
    }
    return sum;
}

std::optional<float> absorptionMultiplier(double predictedDyeKs, const colour::Curve& measuredKs,
                                          const colour::Curve& substrateKs) {
    const double measured = dyeKsSum(measuredKs, substrateKs);
    if (!(measured > 0) || !std::isfinite(measured) || !std::isfinite(predictedDyeKs)) return std::nullopt;
    const double m = predictedDyeKs / measured;
    return std::isfinite(m) ? std::optional<float>(static_cast<float>(m)) : std::nullopt;
}

}  // namespace tinctor::engine
