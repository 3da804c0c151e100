/*
 * Turns a number into text by a pattern of "0" and "#" around a point. The absolute value is
 * printed with as many decimals as the pattern has places, then split at the point, trimmed or
 * padded to the required zeros, and given its sign last. A value that is not finite gives empty
 * text.
 */
#include "platform/format_pattern.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

namespace tinctor::platform {

std::string formatPattern(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return {};
    const std::size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    // For "##0.0##" these become 1, 1 and 3: 2.5 is printed as 2.500 and trimmed to "2.5", while 2
    // keeps its required zero as "2.0".
    int wholeZeros = 0, fractionZeros = 0, fractionPlaces = 0;
    for (char c : whole) wholeZeros += c == '0';
    for (char c : fraction) {
        if (c == '0' || c == '#') ++fractionPlaces;
        if (c == '0') fractionZeros = fractionPlaces;  // places up to the last '0' are shown
    }
    // Printed with the full count of places, rounding the binary value exactly as "%.*f" does
    // (to_chars is that conversion without the formatting machinery; numbers too long for the
    // buffer go through printf itself).
    std::string digits;
    std::array<char, 400> text;
    const auto printed = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                       std::chars_format::fixed, fractionPlaces);
    if (printed.ec == std::errc()) {
        digits.assign(text.data(), printed.ptr);
    } else {
        // The first call only measures the length; the extra 1 holds the terminating NUL.
        std::vector<char> buffer(
            static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", fractionPlaces, std::fabs(value))) + 1);
        std::snprintf(buffer.data(), buffer.size(), "%.*f", fractionPlaces, std::fabs(value));
        digits = buffer.data();
    }
    const std::size_t dot = digits.find('.');
    std::string integer = digits.substr(0, dot);
    std::string decimals = dot == std::string::npos ? std::string{} : digits.substr(dot + 1);

    while (static_cast<int>(decimals.size()) > fractionZeros && decimals.back() == '0') decimals.pop_back();
    std::size_t lead = 0;
    while (lead < integer.size() && integer[lead] == '0') ++lead;
    // A zero whole part vanishes here unless the pattern asks for it: 0.5 gives ".5" with "#.0".
    integer.erase(0, lead);
    while (static_cast<int>(integer.size()) < wholeZeros) integer.insert(0, "0");

    // The sign depends on the rounded digits, so -0.001 with "0.00" gives "0.00" without a minus.
    bool nonZero = false;
    for (char c : integer + decimals) nonZero = nonZero || (c >= '1' && c <= '9');
    std::string out = (value < 0 && nonZero) ? "-" : "";
    out += integer;
    // The point goes when no decimals remain: 2 with "0.##" gives "2".
    if (!decimals.empty()) out += "." + decimals;
    return out;
}

}  // namespace tinctor::platform
