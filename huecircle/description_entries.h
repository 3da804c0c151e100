#pragma once
// What the colour description window's number boxes keep when the colourist leaves them: used
// and adjusted amounts and the additions of last time (0 up to what "#0.0####" shows), the
// wanted total and depth difference (0 to 20). Anything else (a negative amount, an exponent
// form beyond the range, a text that is no number or longer than a number is written) is
// refused and the box shows what it showed before.
#include <cstddef>
#include <string_view>

namespace tinctor::huecircle {

inline constexpr std::size_t LongestAmountText = 16;

// True when box `index` keeps the typed `text`; boxes that hold no such number keep anything.
bool descriptionEntryKeeps(int index, std::string_view text);

}  // namespace tinctor::huecircle
