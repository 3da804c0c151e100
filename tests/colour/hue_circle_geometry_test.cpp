/*
 * Checks the geometry of the hue circle: conversion between hue and chroma and a position on the
 * diagram, the search for the point where a line through two colours leaves the rim, and the
 * outline of the hexagon. Hue 0 points up and hue grows clockwise; chroma 100 lies on the rim. The
 * conversion and the search answer through reference arguments, while the outline goes into shared
 * arrays that its fixture resets around each test.
 */
#include "colour/hue_circle_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tinctor::colour {
namespace {

// Outputs are preset to this value, far from any expected result, so an exact comparison shows
// whether a call wrote to them.
constexpr float Untouched = -12345.0f;
const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(DiagramPolar, PointToPositionAndBack) {
    struct Case { float hue, chroma; float x, y; };
    // Centre (2000, 1500), radius 1000: hue 0 up, clockwise, y growing downwards.
    const Case cases[] = {
        {0, 100, 2000, 500},    {90, 50, 2500, 1500},     {270, 100, 1000, 1500},
        {180, 20, 2000, 1700},  {45, 100, 2707.107f, 792.893f},
        {210, 60, 1700, 2019.615f},  // x = -600 sin 30, y = +600 cos 30
        {300, 100, 1133.975f, 1000},
    };
    for (const Case& c : cases) {
        float hue = c.hue, chroma = c.chroma, x = Untouched, y = Untouched;
        // Mode 2 goes from hue and chroma to x and y, mode 1 back again. Hue 90 at chroma 50 lies
        // half the radius to the right: 2000 + 500 = 2500.
        DiagramPolar(2, hue, chroma, 1000, 2000, 1500, x, y);
        EXPECT_NEAR(x, c.x, 2e-3f) << "hue " << c.hue;
        EXPECT_NEAR(y, c.y, 2e-3f) << "hue " << c.hue;
        float backHue = Untouched, backChroma = Untouched;
        DiagramPolar(1, backHue, backChroma, 1000, 2000, 1500, x, y);
        EXPECT_NEAR(backHue, c.hue, 1e-3f);
        EXPECT_NEAR(backChroma, c.chroma, 1e-3f);
    }
}

// Chroma 150 lies outside the rim and must still convert both ways.
TEST(DiagramPolar, RoundTripsAroundTheCircle) {
    for (float hue = 0; hue < 360; hue += 3.75f)
        for (float chroma : {1.0f, 37.5f, 100.0f, 150.0f}) {
            float h = hue, c = chroma, x = 0, y = 0;
            DiagramPolar(2, h, c, 400, 300, 200, x, y);
            // With radius 400, one unit of chroma is 4 units of length.
            EXPECT_NEAR(std::hypot(x - 300, y - 200), 4 * chroma, 1e-2f);
            float backHue = Untouched, backChroma = Untouched;
            DiagramPolar(1, backHue, backChroma, 400, 300, 200, x, y);
            // The remainder folds the difference into -180 to 180, so 359.999 against 0 counts as
            // close; the two checks below still hold the hue itself to 0 up to, but not including,
            // 360.
            EXPECT_NEAR(std::remainder(backHue - hue, 360.0f), 0, 1e-3f) << hue << " " << chroma;
            EXPECT_GE(backHue, 0);
            EXPECT_LT(backHue, 360);
            EXPECT_NEAR(backChroma, chroma, 1e-3f);
        }
}

// The centre has no direction of its own and reports hue 270 with chroma 0.
TEST(DiagramPolar, CentreZeroRadiusAndOtherModes) {
    float hue = Untouched, chroma = Untouched, x = 2000, y = 1500;
    DiagramPolar(1, hue, chroma, 1000, 2000, 1500, x, y);
    EXPECT_EQ(hue, 270);
    EXPECT_NEAR(chroma, 0, 1e-5f);

    // The hue needs only the direction from the centre, so it is found even with radius 0; chroma
    // is a share of the radius and is not.
    x = 2500, chroma = Untouched;
    DiagramPolar(1, hue, chroma, 0, 2000, 1500, x, y);
    EXPECT_NEAR(hue, 90, 1e-4f);
    EXPECT_EQ(chroma, Untouched);  // no radius: chroma left as it was

    hue = 10, chroma = 10, x = Untouched, y = Untouched;
    DiagramPolar(3, hue, chroma, 1000, 2000, 1500, x, y);
    EXPECT_EQ(x, Untouched);
    EXPECT_EQ(hue, 10);

    hue = Untouched, chroma = Untouched, x = NaN, y = 5;
    DiagramPolar(1, hue, chroma, 1000, 2000, 1500, x, y);
    EXPECT_EQ(hue, Untouched);
    EXPECT_EQ(chroma, Untouched);
}

// The results of one search. The hue goes both ways: it carries a flag in and the hue found, or
// HueCircleNoResult, out.
struct Boundary {
    float x1 = Untouched, y1 = Untouched, bx = Untouched, by = Untouched, hue = 0;
};

Boundary boundary(float radius, float H1, float C1, float H2, float C2, float flag = 0) {
    Boundary b;
    b.hue = flag;
    SolidBoundarySearch(2000, 1500, radius, H1, C1, H2, C2, b.x1, b.y1, b.bx, b.by, b.hue);
    return b;
}

TEST(SolidBoundarySearch, FindsWhereTheRayLeavesTheRim) {
    const Boundary b = boundary(1000, 0, 0, 90, 50);
    EXPECT_NEAR(b.hue, 90, 0.01f);
    EXPECT_EQ(b.x1, 2000);
    EXPECT_EQ(b.y1, 1500);
    EXPECT_NEAR(b.bx, 3000, 12.5f);
    EXPECT_NEAR(b.by, 1500, 0.01f);
    EXPECT_LE(b.bx, 3000);  // the final distance lies inside the rim

    // From (0, 50) at (2000, 1000) through (90, 50) at (2500, 1500): the line along
    // (1, 1) meets the rim at (2000 + u, 1000 + u) with u^2 + (u - 500)^2 = 1000^2,
    // u = 911.438, hue 90 + atan(411.438 / 911.438) = 114.295.
    for (float flag : {0.0f, -9.0f}) {
        // Either incoming flag must lead to the same rim point within the tolerances. At radius
        // 1000, 13.5 units along the rim are about 0.77 degrees, which fits the 0.8 allowed for
        // the hue.
        const Boundary c = boundary(1000, 0, 50, 90, 50, flag);
        EXPECT_NEAR(c.x1, 2000, 1e-3f);
        EXPECT_NEAR(c.y1, 1000, 1e-3f);
        EXPECT_NEAR(c.hue, 114.295f, 0.8f);
        EXPECT_LE(std::hypot(c.bx - 2911.438f, c.by - 1911.438f), 13.5f) << "flag " << flag;
    }
}

TEST(SolidBoundarySearch, NoBoundaryPoint) {
    struct Case { float radius, H1, C1, H2, C2; };
    const Case cases[] = {
        {1000, 0, 0, 90, 100},    // second point on the rim
        {1000, 0, 100, 90, 50},   // first point on the rim
        {1000, 0, 120, 90, 50},   // outside
        {1000, 30, 40, 30, 40},   // the same point: no direction
        {0, 0, 0, 90, 50}, {-10, 0, 0, 90, 50},  // no circle
        {1000, NaN, 0, 90, 50}, {1000, 0, 0, 90, NaN},
        {1e-30f, 0, 0, 90, 50},   // a circle smaller than one unit never yields a crossing
    };
    // A failed search is reported through the hue alone; the boundary position keeps its old
    // value.
    for (const Case& c : cases) {
        const Boundary b = boundary(c.radius, c.H1, c.C1, c.H2, c.C2);
        EXPECT_EQ(b.hue, HueCircleNoResult) << c.radius << " " << c.C1 << " " << c.C2;
        EXPECT_EQ(b.bx, Untouched);
        EXPECT_EQ(b.by, Untouched);
    }
}

// Gives each test a circle with centre (2000, 1500) and radius 1000, and outline arrays filled
// with the marker. The arrays are shared state, so they are also reset afterwards.
class Outline : public ::testing::Test {
protected:
    void SetUp() override {
        hueCircleGeometry().reset();
        // Must follow the reset, which would otherwise wipe the marker that shows which elements
        // were written.
        for (auto* a : {&state().OutlineDepth, &state().OutlineChroma, &state().OutlineHue})
            a->fill(Untouched);
        g[0] = 2000, g[1] = 1500, g[2] = 1000;
    }
    void TearDown() override { hueCircleGeometry().reset(); }
    static HueCircleGeometry& state() { return hueCircleGeometry(); }
    DiagramGeometry g;
};

TEST_F(Outline, CornersOfTheHexagon) {
    BuildDiagramOutline(6, 100, g, 34);
    // Element 0 is the centre of the diagram at the given depth; the outline points start at
    // element 1.
    EXPECT_EQ(state().OutlineDepth[0], 34);
    EXPECT_EQ(state().OutlineChroma[0], 0);
    EXPECT_EQ(state().OutlineHue[0], 0);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(state().OutlineDepth[j], 34);
        EXPECT_NEAR(state().OutlineChroma[j], 100, 1e-3f);
        // Corner j lies at hue (j - 1) x 60, from 0 for the first to 300 for the sixth.
        EXPECT_NEAR(std::remainder(state().OutlineHue[j] - (j - 1) * 60.0f, 360.0f), 0, 1e-3f);
    }
    EXPECT_EQ(state().OutlineHue[7], Untouched);
}

TEST_F(Outline, SidePointsLieOnTheStraightSides) {
    BuildDiagramOutline(12, 100, g, 34);
    // With 12 points the odd ones are corners and the even ones side midpoints, so point 2 has hue
    // 30 and chroma 100 cos 30 = 86.603.
    for (int j = 2; j <= 12; j += 2) {  // midpoints of the sides: chroma cos 30
        EXPECT_NEAR(state().OutlineChroma[j], 86.603f, 0.1f) << j;
        EXPECT_NEAR(std::remainder(state().OutlineHue[j] - (j - 1) * 30.0f, 360.0f), 0, 0.1f);
    }
    // The hexagon display's outermost ring: 90 points, side points at chroma
    // cos 30 / cos(angle from the side's middle) within a unit of rounding.
    BuildDiagramOutline(90, 100, g, 34);
    for (int j = 1; j <= 90; ++j) {
        const float hue = state().OutlineHue[j];
        // The angle to the nearest side middle (30, 90, 150 ...) in radians. Hue 0 is 30 degrees
        // away, and 86.603 / cos 30 = 100 is the corner.
        const float fromMiddle = std::fabs(std::remainder(hue - 30, 60.0f)) * 3.141593f / 180;
        EXPECT_NEAR(state().OutlineChroma[j], 86.603f / std::cos(fromMiddle), 0.15f) << j;
    }
    EXPECT_EQ(state().OutlineHue[91], Untouched);
}

TEST_F(Outline, RefusedPointCountsWriteNothing) {
    // Accepted counts here are multiples of 6 from 6 to 300, so 306 fails only for its size. The
    // radius is zero because an accepted call would replace it; its staying 0 shows that the count
    // is refused before the geometry is touched.
    for (int16_t n : {0, 5, 7, 13, -6, 306, 600}) {
        DiagramGeometry zeroRadius = g;
        zeroRadius[2] = 0;
        BuildDiagramOutline(n, 50, zeroRadius, 34);
        EXPECT_EQ(zeroRadius[2], 0) << n;
        EXPECT_EQ(state().OutlineDepth[0], Untouched) << n;
        EXPECT_EQ(state().OutlineChroma[1], Untouched) << n;
    }
    BuildDiagramOutline(300, 100, g, 34);  // the largest ring fills 1..300 and no more
    EXPECT_NE(state().OutlineHue[300], Untouched);
    EXPECT_EQ(state().OutlineHue[301], Untouched);
}

// A zero radius is replaced in the caller's geometry by the centre's x, here 500, and the outline
// is then built with it, so the first corner still comes out at chroma 100.
TEST_F(Outline, ZeroRadiusTakesTheCentreX) {
    DiagramGeometry small;
    small[0] = 500, small[1] = 400, small[2] = 0;
    BuildDiagramOutline(6, 100, small, 20);
    EXPECT_EQ(small[2], 500);
    EXPECT_NEAR(state().OutlineChroma[1], 100, 1e-3f);
}

}  // namespace
}  // namespace tinctor::colour
