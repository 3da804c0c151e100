#pragma once
// What the recipe workbench's number boxes keep when the colourist leaves them: an amount of
// column A or B (0 up to what "##0.00000" shows), the wanted total and depth difference (0 to
// 20) and the hue direction (0 to 360). Anything else (a negative amount, an exponent form
// beyond the range, a text that is no number or longer than a number is written) is refused
// and the box shows what it showed before.
#include <string_view>

namespace tinctor::conversion {

// The longest text a number box takes.
inline constexpr std::size_t LongestNumberText = 16;
inline constexpr double LargestAmount = 999.99999;

// True when box `index` keeps the typed `text`; boxes that hold no number keep anything.
bool workbenchEntryKeeps(int index, std::string_view text);

}  // namespace tinctor::conversion
