#include "colour/hue_circle_geometry.h"

#include <cmath>
#include <vector>

#include "platform/rounding.h"

namespace tinctor::colour {

namespace {

constexpr double DrawingPi = 3.141593;  // the drawings' degree-radian conversion
constexpr double DrawingDegreesPerRadian = 180.0 / DrawingPi;

using platform::finiteSingle;

int16_t wholeUnits(float v) { return platform::toInt16(v); }

// The point at distance `percent` of the radius from (fromX, fromY) in the direction of the
// hue angle `direction`; the start is taken in whole units, as every centre is.
void pointAlong(float direction, float percent, float radius, float fromX, float fromY,
                float& x, float& y) {
    DiagramPolar(2, direction, percent, radius, wholeUnits(fromX), wholeUnits(fromY), x, y);
}

// Direction (hue angle) and distance (percent of the radius) from (fromX, fromY), taken in
// whole units, to (toX, toY).
void directionTo(float fromX, float fromY, float toX, float toY, float radius, float& direction,
                 float& percent) {
    DiagramPolar(1, direction, percent, radius, wholeUnits(fromX), wholeUnits(fromY), toX, toY);
}

}  // namespace

HueCircleGeometry& hueCircleGeometry() {
    static HueCircleGeometry state;
    return state;
}

void DiagramPolar(int16_t mode, float& hue, float& chroma, float radius, int16_t cx, int16_t cy,
                  float& x, float& y) {
    if (mode == 2) {
        if (!finiteSingle(hue) || !finiteSingle(chroma) || !finiteSingle(radius)) return;
        const double L = static_cast<double>(radius) / 100.0 * chroma;
        // The legs of the triangle within the hue's quarter, so that a quarter boundary
        // lands exactly on an axis.
        double base;
        if (hue < 90) base = 0;
        else if (hue < 180) base = 90;
        else if (hue < 270) base = 180;
        else base = 270;
        const double K = (hue - base) / DrawingDegreesPerRadian;
        const double a = L * std::cos(K), b = L * std::sin(K);
        double dx, dy;
        if (base == 0) dx = b, dy = -a;
        else if (base == 90) dx = a, dy = b;
        else if (base == 180) dx = -b, dy = a;
        else dx = -a, dy = -b;
        x = static_cast<float>(cx + dx);
        y = static_cast<float>(cy + dy);
        return;
    }
    if (mode != 1) return;
    const double px = x, py = y, ox = cx, oy = cy;
    double base, e, f;
    if (px <= ox && py <= oy) base = 270, e = oy - py, f = ox - px;
    else if (px >= ox && py <= oy) base = 0, e = px - ox, f = oy - py;
    else if (px >= ox && py >= oy) base = 90, e = py - oy, f = px - ox;
    else if (px <= ox && py >= oy) base = 180, e = ox - px, f = py - oy;
    else return;  // a non-finiteSingle position lies in no quarter
    if (f == 0) f = 0.000001;
    const double angle = f > e ? std::atan(e / f) * DrawingDegreesPerRadian
                               : 90.0 - std::atan(f / e) * DrawingDegreesPerRadian;
    const float h = static_cast<float>(base + angle);  // wrapped as stored, in single precision
    hue = h >= 360 ? 0 : h;
    if (radius > 0) chroma = static_cast<float>(std::sqrt(e * e + f * f) / radius * 100.0);
}

void SolidBoundarySearch(int16_t cx, int16_t cy, float radius, float H1, float C1, float H2,
                         float C2, float& x1, float& y1, float& bx, float& by,
                         float& boundaryHue) {
    const bool keepLastProbe = boundaryHue == -9;
    boundaryHue = HueCircleNoResult;
    if (!(radius > 0) || !finiteSingle(radius) || !finiteSingle(H1) || !finiteSingle(C1) || !finiteSingle(H2) ||
        !finiteSingle(C2))
        return;
    DiagramPolar(2, H1, C1, radius, cx, cy, x1, y1);
    float x2 = 0, y2 = 0;
    DiagramPolar(2, H2, C2, radius, cx, cy, x2, y2);
    float direction = 0, distance = 0;
    directionTo(x1, y1, x2, y2, radius, direction, distance);
    if (C1 >= 100 || C2 >= 100 || distance <= 0.1f) return;

    float probeX = 0, probeY = 0, probeHue = 0, probeChroma = 0;
    auto probe = [&](float s) {
        pointAlong(direction, s, radius, x1, y1, probeX, probeY);
        DiagramPolar(1, probeHue, probeChroma, radius, cx, cy, probeX, probeY);
    };
    // Halving search for the rim crossing: 20, 10, 5, 2.5, 1.25 % of the radius. From inside
    // the circle the ray leaves it within 200 % of the radius, so an uncapped search could
    // only mean a degenerate drawing.
    constexpr int MaxProbes = 64;
    float s = distance, step = 20;
    probe(s);
    const bool outward = probeChroma < 100;
    int probes = 1;
    while (step > 1) {
        if (++probes > MaxProbes) return;
        s += outward ? step : -step;
        probe(s);
        if (outward ? probeChroma > 100 : probeChroma < 100) {
            s += outward ? -step : step;
            step /= 2;
        }
    }
    bx = probeX;
    by = probeY;
    boundaryHue = probeHue;
    if (!keepLastProbe) pointAlong(direction, s, radius, x1, y1, bx, by);
}

void BuildDiagramOutline(int16_t N, float q, DiagramGeometry& geometry, float depth) {
    const float radius = geometry[2] == 0 ? geometry[0] : geometry[2];
    if (N < 6 || N > 300 || N % 6 != 0) return;
    if (!finiteSingle(q) || !finiteSingle(depth) || !finiteSingle(geometry[0]) || !finiteSingle(geometry[1]) ||
        !finiteSingle(radius) || !(radius > 0))
        return;
    geometry[2] = radius;
    const int16_t cx = wholeUnits(geometry[0]), cy = wholeUnits(geometry[1]);

    struct Point {
        float x, y;
    };
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(N));
    const int perSide = N / 6;
    for (int side = 1; side <= 6; ++side) {
        float cornerHue = static_cast<float>((side - 1) * 60), nextHue = cornerHue + 60;
        float chroma = q;
        Point p{}, next{};
        DiagramPolar(2, cornerHue, chroma, radius, cx, cy, p.x, p.y);
        DiagramPolar(2, nextHue, chroma, radius, cx, cy, next.x, next.y);
        points.push_back(p);
        float direction = 0, length = 0;
        directionTo(p.x, p.y, next.x, next.y, radius, direction, length);
        for (int j = 1; j < perSide; ++j) {
            Point between{};
            pointAlong(direction, j * length / perSide, radius, p.x, p.y, between.x, between.y);
            points.push_back(between);
        }
    }

    auto& state = hueCircleGeometry();
    state.OutlineDepth[0] = depth;
    state.OutlineChroma[0] = 0;
    state.OutlineHue[0] = 0;
    for (int j = 1; j <= N; ++j) {
        float hue = 0, chroma = 0;
        DiagramPolar(1, hue, chroma, radius, cx, cy, points[j - 1].x, points[j - 1].y);
        state.OutlineDepth[j] = depth;
        state.OutlineChroma[j] = chroma;
        state.OutlineHue[j] = hue;
    }
}

}  // namespace tinctor::colour
