#include "colour/hue_circle_difference.h"

#include <cmath>

#include "platform/rounding.h"

namespace tinctor::colour {

namespace {

constexpr double ChordPi = 3.141593;
constexpr float LightestStep = 1, DarkestStep = 67;
constexpr double DepthStep = 0.002;
// The depth scale spans 66 / 0.002 = 33000 steps: no depth walk inside it takes more.
constexpr int MaxDepthSteps = 34000;
// Along a ray, steps of 0.005 % of the radius up to 200 % of it.
constexpr double RayStep = 0.005;
constexpr int RaySteps = 40000;

using platform::finiteSingle;
bool onDepthScale(float d) { return d >= LightestStep && d <= DarkestStep; }

float depthPart(float D1, float D2) {
    float chromatic = 0, depth = 0, total = 0;
    SolidColourDifference(0, 0, D1, 0, 0, D2, chromatic, depth, total);
    return depth;
}

float totalDifference(float H1, float C1, float D1, float H2, float C2, float D2) {
    float chromatic = 0, depth = 0, total = 0;
    SolidColourDifference(H1, C1, D1, H2, C2, D2, chromatic, depth, total);
    return total;
}

// One step of 0.002 from d, held in single precision as the depth is.
float stepFrom(float d, bool down) {
    return static_cast<float>(static_cast<double>(d) + (down ? -DepthStep : DepthStep));
}

// Moves x in 0.002 steps, one direction, while the error to the wanted depth part strictly
// falls; a tie ends the walk, as does the end of the depth scale.
void walkTowardsDepthPart(float D1, float W, bool down, float& x, float& best) {
    for (int i = 0; i < MaxDepthSteps; ++i) {
        const float next = stepFrom(x, down);
        if (!onDepthScale(next) || next == x) return;
        const float error = std::fabs(W - depthPart(D1, next));
        if (!(error < best)) return;
        best = error;
        x = next;
    }
}

}  // namespace

void SolidColourDifference(float H1, float C1, float D1, float H2, float C2, float D2,
                           float& chromatic, float& depthPart, float& total) {
    depthPart = static_cast<float>(1.3 * std::fabs(static_cast<double>(D1) - D2));
    double dH = std::fabs(static_cast<double>(H1) - H2);
    if (dH > 180) dH = 360 - dH;
    const double c1 = C1, c2 = C2;
    const double chord2 = c1 * c1 + c2 * c2 - 2 * c1 * c2 * std::cos(dH * ChordPi / 180);
    chromatic = static_cast<float>(0.42 * std::sqrt(std::fabs(chord2)));
    // The two parts meet at a right angle (the cosine rule at 282.74337 / 180 radians, whose
    // cosine term is negligible but kept).
    const double c = chromatic, d = depthPart;
    total = static_cast<float>(std::sqrt(std::fabs(c * c + d * d - 2 * c * d * std::cos(282.74337 / 180))));
}

void SolidDepthAtDifference(float D, float& T, float& result) {
    if (!finiteSingle(D) || !finiteSingle(T)) {
        result = HueCircleNoResult;
        return;
    }
    const bool down = T < 0;
    if (down) T = std::fabs(T);
    float last = D;
    for (int i = 0; i < MaxDepthSteps; ++i) {
        const float next = stepFrom(last, down);
        if (depthPart(D, next) > T) {
            result = last;
            return;
        }
        // The wanted difference lies beyond the end of the depth scale.
        if (!onDepthScale(next) || next == last) break;
        last = next;
    }
    result = HueCircleNoResult;
}

void SolidSearchAtDifference(const DiagramGeometry& geometry, float D1, float C1, float H1,
                             float& D2, float& C2, float& H2, float& T, float W,
                             float clickedHue) {
    const float radius = geometry[2];
    for (float v : {geometry[0], geometry[1], radius, D1, C1, H1, D2, T, W, clickedHue}) {
        if (!finiteSingle(v)) {
            H2 = HueCircleNoResult;
            return;
        }
    }
    // A difference is never negative: a negative wanted total is no target.
    if (!(radius > 0) || T < 0) {
        H2 = HueCircleNoResult;
        return;
    }

    if (W > 0) {
        float x = D2;
        float best = std::fabs(W - depthPart(D1, x));
        walkTowardsDepthPart(D1, W, false, x, best);
        walkTowardsDepthPart(D1, W, true, x, best);
        D2 = x;
    }

    const int16_t cx = platform::toInt16(geometry[0]), cy = platform::toInt16(geometry[1]);
    float px = 0, py = 0, qx = 0, qy = 0;
    float h1 = H1, c1 = C1, rimHue = clickedHue, rimChroma = 100;
    DiagramPolar(2, h1, c1, radius, cx, cy, px, py);
    DiagramPolar(2, rimHue, rimChroma, radius, cx, cy, qx, qy);
    const int16_t startX = platform::toInt16(px), startY = platform::toInt16(py);
    float direction = 0, unused = 0;
    DiagramPolar(1, direction, unused, radius, startX, startY, qx, qy);

    if (W > T) T = W;
    for (int i = 0; i <= RaySteps; ++i) {
        float s = static_cast<float>(i * RayStep), x = 0, y = 0;
        DiagramPolar(2, direction, s, radius, startX, startY, x, y);
        float hue = 0, chroma = 0;
        DiagramPolar(1, hue, chroma, radius, cx, cy, x, y);
        if (totalDifference(H1, C1, D1, hue, chroma, D2) >= T) {
            H2 = hue;
            C2 = chroma;
            return;
        }
    }
    H2 = HueCircleNoResult;  // T lies beyond 200 % of the radius
}

}  // namespace tinctor::colour
