/*
 * Turns text into numbers and back without letting an infinity or NaN through. Reading comes in
 * two strengths: a lenient scan that takes the number at the start and falls back to 0, and a
 * strict parse that reports failure and then leaves the caller's value alone. Writing rounds to a
 * whole count of the last decimal place, then pads and cuts the digits as text. No state is
 * shared.
 */
#include "platform/numeric_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tinctor::platform {

double numericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // A lone sign or point, such as "-" or ".", holds no digit.
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            i = j;
        }
    }
    // Only the scanned stretch reaches strtod, which by itself would also take hex, "inf" and
    // "nan".
    std::string number(text.substr(start, i - start));
    double value = std::strtod(number.c_str(), nullptr);
    // An exponent too large for a double, as in "1e999", gives infinity and so reads 0.
    return std::isfinite(value) ? value : 0.0;
}

bool wholeNumber(std::string_view text, double& value) {
    const auto b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return false;
    const std::string_view t = text.substr(b, text.find_last_not_of(" \t") - b + 1);
    // from_chars would accept "inf" and "nan", so the characters are checked first.
    const bool allowed = std::all_of(t.begin(), t.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    });
    if (!allowed) return false;
    // from_chars takes no leading plus, so it is stepped over.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const char* last = t.data() + t.size();
    double v = 0;
    const auto [end, error] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::string formatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0.0;
    std::size_t point = pattern.find('.');
    int intZeros = static_cast<int>(point == std::string_view::npos ? pattern.size() : point);
    int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    // 0.125 with "0.00" scales to 12.5, which the default rounding mode takes to 12, shown as
    // "0.12".
    double scaled = std::nearbyint(std::fabs(value) * std::pow(10.0, decimals));
    // -0.001 with "0.00" rounds to 0 and gets no minus sign.
    bool negative = value < 0 && scaled != 0.0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", scaled);
    std::string all(digits);
    // The cut below needs a digit before the fraction: 0.05 with "0.00" is "5", padded to "005",
    // then cut into "0" and "05".
    if (static_cast<int>(all.size()) < decimals + 1) all.insert(0, static_cast<std::size_t>(decimals + 1) - all.size(), '0');
    std::string intPart = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
    std::string fracPart = all.substr(all.size() - static_cast<std::size_t>(decimals));
    if (intPart == "0" && intZeros == 0) intPart.clear();
    if (static_cast<int>(intPart.size()) < intZeros) intPart.insert(0, static_cast<std::size_t>(intZeros) - intPart.size(), '0');
    std::string out = negative ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

}  // namespace tinctor::platform
