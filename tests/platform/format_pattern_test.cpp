// Display patterns of the screens, value by value.
#include "platform/format_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tinctor::platform {
namespace {

struct Case {
    double value;
    const char* pattern;
    const char* shown;
};

TEST(FormatPattern, OptionalAndRequiredPlaces) {
    const Case cases[] = {
        {200, "#####0.0##", "200.0"},     {2000, "#####0.0##", "2000.0"},   {0.1234, "#####0.0##", "0.123"},
        {1.055556, "##0.0#####", "1.055556"}, {89.05, "###0.000", "89.050"}, {0.9, "##0.0####", "0.9"},
        {1.234567, "##0.0####", "1.23457"}, {0.33, "##0.0####", "0.33"},    {12.5, "##0.00", "12.50"},
        {0, "###", ""},                    {254.6, "###", "255"},          {3, "00.00", "03.00"},
        {5, "0.##", "5"},                  {0.75, "0.##", "0.75"},         {999.9, "##0", "1000"},
        {-0.0001, "##0.00", "0.00"},       {-1.5, "##0.0", "-1.5"},        {7, "##", "7"},
        {1234567, "##0.00", "1234567.00"}, {103.46, "##0.0", "103.5"},     {0.125, "#0.00", "0.12"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPattern(c.value, c.pattern), c.shown) << c.value << " " << c.pattern;
}

TEST(FormatPattern, NotANumberHasNoText) {
    EXPECT_EQ(formatPattern(std::nan(""), "##0.00"), "");
    EXPECT_EQ(formatPattern(std::numeric_limits<double>::infinity(), "##0.0####"), "");
}


// The places are rounded from the binary value exactly, as printf's "%.*f" rounds: a value
// stored just below a half rounds down, an exact binary half goes to the even digit, and
// numbers longer than any screen shows keep every digit.
TEST(FormatPattern, RoundsTheBinaryValueAsPrintfDoes) {
    const Case cases[] = {
        {2.675, "#0.00", "2.67"},        {0.375, "#0.00", "0.38"},       {0.625, "#0.00", "0.62"},
        {1.0000049999, "0.00000", "1.00000"}, {1e-7, "##0.00000", "0.00000"},
        {5.0000001e-6, "##0.00000", "0.00001"}, {4503599627370497.0, "##0.0", "4503599627370497.0"},
        {-2.5, "###", "-2"},            {99999.995, "##0.00", "99999.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPattern(c.value, c.pattern), c.shown) << c.value << " " << c.pattern;
    // Every value of a sweep shows the digits printf gives it (one pattern with all places
    // required, so that nothing is trimmed), up to the largest double.
    for (const char* pattern : {"0.00000", "0.0", "0"})
        for (double v = 1.3e-9; std::isfinite(v); v *= -7.77) {
            const int places = static_cast<int>(std::string_view(pattern).size()) - 2;
            std::vector<char> printed(512);
            std::snprintf(printed.data(), printed.size(), "%.*f", places < 0 ? 0 : places, std::fabs(v));
            std::string expected = printed.data();
            if (v < 0 && expected.find_first_of("123456789") != std::string::npos) expected.insert(0, "-");
            EXPECT_EQ(formatPattern(v, pattern), expected) << v << " " << pattern;
        }
    EXPECT_EQ(formatPattern(-std::numeric_limits<double>::max(), "0").size(), 310u);
}

}  // namespace
}  // namespace tinctor::platform
