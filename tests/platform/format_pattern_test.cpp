// Display patterns of the screens, value by value.
#include "platform/format_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace tinctor::platform
