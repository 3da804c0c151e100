#include "colour/hue_circle_difference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace tinctor::colour {
namespace {

constexpr float Untouched = -12345.0f;
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

TEST(SolidColourDifference, ChromaticChordAndDepthAtRightAngles) {
    struct Case { float H1, C1, D1, H2, C2, D2; float chromatic, depth, total; };
    const Case cases[] = {
        {0, 50, 30, 0, 50, 40, 0, 13, 13},
        {0, 50, 30, 180, 50, 30, 42, 0, 42},     // chord 100
        {10, 50, 30, 350, 50, 30, 7.2934f, 0, 7.2934f},  // 20 degrees apart: chord 2 x 50 sin 10
        {90, 30, 20, 90, 70, 23, 16.8f, 3.9f, 17.2467f},  // same hue: chord 40; sqrt(16.8^2 + 3.9^2)
        {0, 60, 30, 90, 80, 30, 42, 0, 42},      // right angle: chord 100
        {0, 0, 10, 0, 0, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float chromatic = Untouched, depth = Untouched, total = Untouched;
        SolidColourDifference(c.H1, c.C1, c.D1, c.H2, c.C2, c.D2, chromatic, depth, total);
        EXPECT_NEAR(chromatic, c.chromatic, 2e-3f) << c.H1 << " " << c.H2;
        EXPECT_NEAR(depth, c.depth, 1e-4f);
        EXPECT_NEAR(total, c.total, 2e-3f);
    }
}

TEST(SolidDepthAtDifference, LastStepWithinTheWantedDifference) {
    struct Case { float D, T; float result, TAfter; };
    const Case cases[] = {
        {30, 1.3f, 31.0f, 1.3f},     // 1.3 x 1 depth step
        {30, -2.6f, 28.0f, 2.6f},    // downward; the caller's T becomes |T|
        {30, 0, 30, 0},
        {10, 0.65f, 10.5f, 0.65f},
        {66, 1.3f, 67.0f, 1.3f},     // right up to the end of the scale
    };
    for (const Case& c : cases) {
        float T = c.T, result = Untouched;
        SolidDepthAtDifference(c.D, T, result);
        EXPECT_NEAR(result, c.result, 0.0021f) << "D " << c.D << " T " << c.T;
        EXPECT_LE(1.3f * std::fabs(result - c.D), std::fabs(c.T) + 1e-4f);
        EXPECT_EQ(T, c.TAfter);
    }
}

// Walks that would leave the depth scale, and non-finite inputs, end with no result and
// return promptly (the depth scale holds 33000 steps of 0.002).
TEST(SolidDepthAtDifference, TerminatesWithNoResult) {
    struct Case { float D, T; };
    const Case cases[] = {
        {30, 1e30f}, {30, -1e30f}, {30, Inf}, {30, -Inf}, {30, NaN},
        {NaN, 1}, {Inf, 1}, {-Inf, -1}, {-1e30f, 1e30f}, {1e30f, -1e30f},
        {66.5f, 1.3f},  // darker by one step from 66.5 lies beyond 67
        {1.2f, -1.3f},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        float T = c.T, result = Untouched;
        SolidDepthAtDifference(c.D, T, result);
        EXPECT_EQ(result, HueCircleNoResult) << "D " << c.D << " T " << c.T;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

struct SearchCase {
    float D1 = 30, C1 = 0, H1 = 0;
    float D2 = 30, C2 = Untouched, H2 = Untouched;
    float T = 0, W = 0, clickedHue = 90;
};

DiagramGeometry geometry(float cx, float cy, float radius) {
    DiagramGeometry g;
    g[0] = cx, g[1] = cy, g[2] = radius;
    return g;
}

void search(const DiagramGeometry& g, SearchCase& c) {
    SolidSearchAtDifference(g, c.D1, c.C1, c.H1, c.D2, c.C2, c.H2, c.T, c.W, c.clickedHue);
}

TEST(SolidSearchAtDifference, WalksTowardsTheClickedHue) {
    const auto g = geometry(2000, 1500, 1000);
    // From grey towards hue 90 at the same depth: chromatic 0.42 x C = 4.2 at C = 10.
    SearchCase c;
    c.T = 4.2f;
    search(g, c);
    EXPECT_NEAR(c.H2, 90, 0.05f);
    EXPECT_NEAR(c.C2, 10, 0.01f);
    EXPECT_EQ(c.D2, 30);  // W <= 0 leaves D2 alone

    // From (0, 40) towards the rim at 180: straight down through the centre; 4.2 reaches
    // C = 30 still on the hue-0 side.
    SearchCase d;
    d.C1 = 40, d.T = 4.2f, d.clickedHue = 180;
    search(g, d);
    EXPECT_NEAR(d.H2, 0, 0.05f);
    EXPECT_NEAR(d.C2, 30, 0.01f);
}

TEST(SolidSearchAtDifference, DepthPartFirstThenTheRest) {
    const auto g = geometry(2000, 1500, 1000);
    // A depth share of 1.2 puts D2 at 30 + 1.2 / 1.3; the chromatic part then needs
    // sqrt(2^2 - 1.2^2) = 1.6, that is C = 1.6 / 0.42.
    SearchCase c;
    c.T = 2, c.W = 1.2f;
    search(g, c);
    EXPECT_NEAR(c.D2, 30 + 1.2f / 1.3f, 0.0011f);
    EXPECT_NEAR(c.C2, 1.6f / 0.42f, 0.01f);
    EXPECT_EQ(c.T, 2);

    SearchCase d;  // W above T: the caller's T becomes W, met by the depth part alone
    d.T = 0.5f, d.W = 1.3f;
    search(g, d);
    EXPECT_EQ(d.T, 1.3f);
    EXPECT_NEAR(d.D2, 31, 0.0011f);
    EXPECT_LT(d.C2, 0.2f);

    SearchCase e;  // the walk of D2 goes upward first and stops at the end of the scale
    e.D1 = 66.5f, e.D2 = 66.5f, e.W = 2.6f, e.T = 2.6f;
    search(g, e);
    EXPECT_NEAR(e.D2, 67, 0.0021f);
    EXPECT_LE(e.D2, 67);
    // A depth share of 0.65 leaves a chromatic part of sqrt(2.6^2 - 0.65^2) = 2.5174.
    EXPECT_NEAR(e.C2, 2.5174f / 0.42f, 0.01f);
}

TEST(SolidSearchAtDifference, TerminatesWithNoResult) {
    const auto g = geometry(2000, 1500, 1000);
    const auto start = std::chrono::steady_clock::now();
    for (float T : {1e30f, 1000.0f, -1.0f, -1e30f, NaN, Inf, -Inf}) {
        SearchCase c;
        c.T = T;
        search(g, c);
        EXPECT_EQ(c.H2, HueCircleNoResult) << "T " << T;
        EXPECT_EQ(c.C2, Untouched);
    }
    for (float W : {NaN, Inf, 1e30f}) {
        SearchCase c;
        c.W = W, c.T = 1;
        search(g, c);
        EXPECT_EQ(c.H2, HueCircleNoResult) << "W " << W;
    }
    for (const auto& bad : {geometry(NaN, 1500, 1000), geometry(2000, 1500, 0),
                            geometry(2000, 1500, -5), geometry(2000, 1500, Inf)}) {
        SearchCase c;
        c.T = 1;
        search(bad, c);
        EXPECT_EQ(c.H2, HueCircleNoResult);
        EXPECT_EQ(c.D2, 30);
    }
    for (float input : {NaN, Inf}) {
        SearchCase c;
        c.T = 1, c.D1 = input;
        search(g, c);
        EXPECT_EQ(c.H2, HueCircleNoResult);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace tinctor::colour
