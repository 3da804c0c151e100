#pragma once
// Numbers as the screens show them, by display patterns such as "##0.00", "##0.0####",
// "#####0.0##" or "###": a '0' place is always shown, a '#' place only when it carries a
// significant digit (leading digits before the point, trailing digits after it). The value
// is rounded to the pattern's last place, halves to even. A number that is not finite has no
// value and shows as an empty text.
#include <string>
#include <string_view>

namespace tinctor::platform {

std::string formatPattern(double value, std::string_view pattern);

}  // namespace tinctor::platform
