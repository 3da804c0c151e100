#pragma once
// Conversions of real values to integers: halves to even throughout, and saturation where a
// value goes into a 16-bit field, so that an out-of-range value is clipped, never wrapped.
#include <cmath>
#include <cstdint>
#include <limits>

namespace tinctor::platform {

// True when x is finite as a single-precision value (a double beyond its range is not).
inline bool finiteSingle(float x) { return std::isfinite(x); }

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double x) { return std::nearbyint(x); }

// Nearest 32-bit integer, halves to even; out of range (infinities too) saturates; NaN gives 0.
inline int32_t toInt32(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// Nearest 16-bit integer, halves to even; saturates at the type's range (infinities too);
// NaN gives 0.
inline int16_t toInt16(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r >= 32767.0) return 32767;
    if (r <= -32768.0) return -32768;
    return static_cast<int16_t>(r);
}

// A reflectance in percent as stored on file: hundredths of a percent in 16 bits.
inline int16_t percentToHundredths(float percent) { return toInt16(static_cast<double>(percent) * 100.0); }

// A quotient whose divisor can be 0: "no value" is reported as std::nullopt-like false.
inline bool safeDivide(double numerator, double divisor, double& out) {
    if (divisor == 0.0 || !std::isfinite(divisor) || !std::isfinite(numerator)) return false;
    double q = numerator / divisor;
    if (!std::isfinite(q)) return false;
    out = q;
    return true;
}

}  // namespace tinctor::platform
