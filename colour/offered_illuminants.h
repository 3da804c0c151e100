#pragma once
// The six illuminants the calculation windows offer and evaluate under, in the order of their
// labels: D65, A, TL84, CWF, U3000, C.
#include <array>
#include <cstdint>

#include "colour/colorimetry.h"

namespace tinctor::colour {

inline constexpr std::array<int16_t, 6> OfferedIlluminants{IlluminantD65, IlluminantA,     IlluminantTL84,
                                                           IlluminantCWF, IlluminantU3000, IlluminantC};

}  // namespace tinctor::colour
