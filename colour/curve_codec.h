#pragma once
// A reflectance curve on file: points 1..31 (400-700 nm) as 31 signed 16-bit integers in
// hundredths of a percent, little-endian, 62 bytes. Values beyond the 16-bit range are
// stored saturated (above 327.67 % as 32767), never wrapped.
#include <cstddef>

#include "colour/curve.h"
#include "platform/le_codec.h"
#include "platform/rounding.h"

namespace tinctor::colour {

inline constexpr std::size_t CurveBytes = 62;

inline void putCurve(platform::Bytes record, std::size_t at, const Curve& curve) {
    for (int k = 1; k <= 31; ++k)
        platform::putI16(record, at + 2 * static_cast<std::size_t>(k - 1), platform::percentToHundredths(curve[k]));
}

// Fills points 1..31; element 0 is left as it was.
inline void getCurve(platform::ConstBytes record, std::size_t at, Curve& curve) {
    for (int k = 1; k <= 31; ++k)
        curve[k] = static_cast<float>(platform::getI16(record, at + 2 * static_cast<std::size_t>(k - 1))) / 100.0f;
}

}  // namespace tinctor::colour
