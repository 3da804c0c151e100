#pragma once
// Geometry of the hue-circle drawings. Hue 0 points up from the centre and hue grows
// clockwise (90 right, 180 down, 270 left) with y growing downwards; chroma is the distance
// from the centre in percent of the radius, so chroma 100 lies on the rim. Positions are in
// the drawing surface's units; centres are whole units (16-bit), rounded halves to even.
#include <cstdint>

#include "platform/bounded.h"

namespace tinctor::colour {

// "No result" of the hue-circle searches (the boundary hue when there is no boundary point).
inline constexpr float HueCircleNoResult = -999.0f;

// A window's hue-circle drawing: element 0 the centre's x, 1 the centre's y, 2 the radius.
using DiagramGeometry = platform::Bounded<float, 0, 2>;

// The hexagon display's rings, written by BuildDiagramOutline: element 0 is the header
// (depth, 0, 0), elements 1..N the points.
using OutlineArray = platform::Bounded<float, 0, 1500>;

// Module state of the hue-circle geometry: one instance, hueCircleGeometry().
struct HueCircleGeometry {
    OutlineArray OutlineDepth;
    OutlineArray OutlineChroma;
    OutlineArray OutlineHue;

    void reset() { *this = HueCircleGeometry{}; }
};
HueCircleGeometry& hueCircleGeometry();

// Mode 2, point to position: x = cx + L sin H, y = cy - L cos H with L = radius x chroma / 100.
// Mode 1, position (x, y) to point: hue of the direction from the centre (the centre itself
// gives 270) and, when radius > 0, chroma := distance / radius x 100 (else left unchanged).
// Other modes, or a non-finite input of the mode, write nothing.
void DiagramPolar(int16_t mode, float& hue, float& chroma, float radius, int16_t cx, int16_t cy,
                  float& x, float& y);

// Where the ray from (H1, C1) through (H2, C2) leaves the rim of the circle about (cx, cy).
// Writes (x1, y1) := the drawing position of (H1, C1); the boundary point (bx, by) and its
// hue to within 1.25 % of the radius. No boundary point (boundary hue := HueCircleNoResult,
// bx and by not written): either point on or outside the rim, the two points closer than
// 0.1 % of the radius, a radius not above 0 or a non-finite input. When the boundary hue is
// -9 on entry, (bx, by) is left at the search's last probe rather than its final distance.
void SolidBoundarySearch(int16_t cx, int16_t cy, float radius, float H1, float C1, float H2,
                         float C2, float& x1, float& y1, float& bx, float& by,
                         float& boundaryHue);

// The hexagonal ring at chroma q: corners at hues 0, 60, ..., 300, each side contributing
// its first corner and N/6 - 1 evenly spaced points, written as (depth, chroma, hue) into
// the outline arrays 1..N with the header (depth, 0, 0) at 0. A zero radius in the geometry
// is first set to element 0 (in the caller's array). Writes nothing unless N is a multiple
// of 6 from 6 to 300 and the inputs are finite with a radius above 0.
void BuildDiagramOutline(int16_t N, float q, DiagramGeometry& geometry, float depth);

}  // namespace tinctor::colour
