#pragma once
// Numbers kept in captions, entry boxes and text records: read as the number at the start
// of the text (leading blanks skipped; no number reads 0), written with a fixed pattern
// such as "00", "0000", "0.00" or "000.00".
#include <string>
#include <string_view>

namespace tinctor::platform {

// The numeric value of a text: the longest leading decimal number, 0 when there is none.
// "12.5kg" -> 12.5, "  -3" -> -3, "---" -> 0, "" -> 0, "1e2" -> 100.
double numericValue(std::string_view text);

// The whole text, blanks around it aside, as one finite decimal number in plain digits ("12",
// "-3.5", ".5"): false for an empty text, trailing characters ("0.8x"), an exponent form ("1e2",
// which a box would show as a quantity it does not hold) or anything else.
bool wholeNumber(std::string_view text, double& value);

// Formats with a pattern of zeros and at most one point: the integer part has at least as
// many digits as the pattern has zeros before the point, the fraction exactly as many as
// after it; rounding is halves to even. A non-finite value formats as 0.
std::string formatNumber(double value, std::string_view pattern);

}  // namespace tinctor::platform
