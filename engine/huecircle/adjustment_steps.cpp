/*
 * Moves a figure by a limited step and brings the result back into range. Amounts, total, depth
 * and chroma stop at their ends through bounded, while hues go round the circle through
 * wholeTurns. Nothing is kept between calls.
 */
#include "engine/huecircle/adjustment_steps.h"

#include <algorithm>
#include <cmath>

#include "platform/format_pattern.h"

namespace tinctor::engine {

namespace {

float moved(float value, float step, StepSign sign) { return sign == StepSign::Up ? value + step : value - step; }

float bounded(float value, float step, StepSign sign, float largestStep, float low, float high) {
    // A value that is not finite starts from `low`, as NaN would pass through the clamp. Depth
    // 59.5 stepped up by 5 moves by 1 to 60.5 and ends at 60.
    const float v = moved(std::isfinite(value) ? value : low, std::min(step, largestStep), sign);
    return std::clamp(v, low, high);
}

}  // namespace

float steppedAmount(float value, float step, StepSign sign) { return bounded(value, step, sign, 1.0f, 0.0f, 100.0f); }

std::string adjustedAmountText(float value) {
    if (value < 1) return platform::formatPattern(value, "0.00000");
    if (value < 10) return platform::formatPattern(value, "##0.0000");
    return platform::formatPattern(value, "##0.000");
}

float steppedTotal(float value, float step, StepSign sign) { return bounded(value, step, sign, 1.0f, 0.0f, 20.0f); }
float steppedDepth(float value, float step, StepSign sign) { return bounded(value, step, sign, 1.0f, 8.0f, 60.0f); }
float steppedChroma(float value, float step, StepSign sign) { return bounded(value, step, sign, 1.0f, 0.0f, 90.0f); }

float wholeTurns(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    // fmod keeps the sign: -999 leaves -279, and adding 360 gives 81.
    float h = std::fmod(degrees, 360.0f);
    if (h < 0) h += 360.0f;
    return h >= 360.0f ? 0.0f : h;  // a tiny negative remainder rounds up to 360
}

float steppedHueDirection(float value, float step, StepSign sign) {
    // A step of 0.2 still turns by 1, and 355 stepped up by 10 gives 5.
    return wholeTurns(moved(std::isfinite(value) ? value : 0.0f, std::clamp(step, 1.0f, 30.0f), sign));
}

float steppedHue(float value, float step, StepSign sign) {
    // No smallest step here, so fractions of a degree pass unchanged.
    return wholeTurns(moved(std::isfinite(value) ? value : 0.0f, std::min(step, 30.0f), sign));
}

}  // namespace tinctor::engine
