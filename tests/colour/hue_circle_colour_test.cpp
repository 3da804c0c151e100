#include "colour/hue_circle_colour.h"

#include <gtest/gtest.h>

namespace tinctor::colour {
namespace {

struct Rgb {
    int16_t r = -1, g = -1, b = -1;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST(HueCircleColourToRgb, DepthSetsTheIntensity) {
    struct Case { float depth, chroma, hue; Rgb rgb; };
    const Case cases[] = {
        {37, 100, 0, {178, 178, 0}},    // intensity 355 split evenly: 177.5 -> 178 (to even)
        {7, 100, 0, {255, 255, 200}},   // 710: both capped at 255, the rest 200 in blue
        {67, 100, 0, {0, 0, 0}},
        {80, 50, 200, {0, 0, 0}},
        {52, 100, 120, {89, 0, 89}},    // intensity 177.5; model red shows magenta
        {52, 100, 240, {0, 89, 89}},    // model blue shows cyan
        {52, 0, 77, {59, 59, 59}},      // grey: 177.5 / 3
    };
    for (const Case& c : cases) {
        float depth = c.depth;
        Rgb rgb;
        HueCircleColourToRgb(depth, c.chroma, c.hue, rgb.r, rgb.g, rgb.b);
        EXPECT_EQ(rgb, c.rgb) << "depth " << c.depth << " hue " << c.hue;
    }
    float depth = 3;
    Rgb raised, atSeven;
    HueCircleColourToRgb(depth, 100, 0, raised.r, raised.g, raised.b);
    EXPECT_EQ(depth, 7);  // raised in the caller's variable
    float seven = 7;
    HueCircleColourToRgb(seven, 100, 0, atSeven.r, atSeven.g, atSeven.b);
    EXPECT_EQ(raised, atSeven);
}

TEST(PrimariesToRgb, GreyAtFullIntensity) {
    Rgb rgb;
    PrimariesToRgb(710, 123, 0, rgb.r, rgb.g, rgb.b);
    EXPECT_EQ(rgb, (Rgb{237, 237, 237}));
}

// Above 255 the largest channel is capped at m = I/3 + (1 - 3 smallest share)(255 - I/3):
// the total stays I, no channel exceeds 255 while I <= 765, and the middle and smallest
// channels keep their shares' order.
TEST(PrimariesToRgb, CappingKeepsTheTotalIntensity) {
    for (float intensity : {300.0f, 500.0f, 710.0f, 765.0f})
        for (float hue = 0; hue < 360; hue += 17)
            for (float chroma : {10.0f, 60.0f, 100.0f}) {
                Rgb rgb;
                PrimariesToRgb(intensity, hue, chroma, rgb.r, rgb.g, rgb.b);
                EXPECT_NEAR(rgb.r + rgb.g + rgb.b, intensity, 1.6f) << intensity << " " << hue;
                for (int16_t c : {rgb.r, rgb.g, rgb.b}) {
                    EXPECT_LE(c, 255) << intensity << " " << hue << " " << chroma;
                    EXPECT_GE(c, 0);
                }
            }
    Rgb low;  // below 256 the shares are taken as they are
    PrimariesToRgb(200, 150, 40, low.r, low.g, low.b);
    // turned to 210: shares yellow 0.2, red 0.2 + 0.4 x 0.25, blue 0.2 + 0.4 x 0.75 as
    // green, red and blue
    EXPECT_EQ(low, (Rgb{60, 40, 100}));
}

}  // namespace
}  // namespace tinctor::colour
