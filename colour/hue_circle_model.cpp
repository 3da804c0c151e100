#include "colour/hue_circle_model.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/rounding.h"

namespace tinctor::colour {

namespace {

constexpr int TopStep = 67;

// v(1..67), element 0 unused. a(67) = 10 and a(i) = a(i + 1) x 0.892, each product held in
// single precision; v(i) = a(i) - 0.004, except that the top step stands for exactly 10.
const std::array<float, TopStep + 1>& depthTable() {
    static const std::array<float, TopStep + 1> table = [] {
        std::array<float, TopStep + 1> v{};
        float a = 10.0f;
        v[TopStep] = 10.0f;
        for (int i = TopStep - 1; i >= 1; --i) {
            a = static_cast<float>(static_cast<double>(a) * 0.892);
            v[i] = static_cast<float>(static_cast<double>(a) - 0.004);
        }
        return v;
    }();
    return table;
}

using platform::finiteSingle;

}  // namespace

float depthScaleValue(int step) { return depthTable().at(static_cast<std::size_t>(step)); }

void DepthStepScale(int16_t mode, float& x, float& y) {
    if (!finiteSingle(x)) return;
    if (x > TopStep) x = TopStep - 1;
    const auto& v = depthTable();
    if (mode == 1) {
        const float floorX = std::floor(x);
        if (floorX < 1) return;
        const int d = static_cast<int>(floorX);
        if (d >= TopStep) {  // only x = 67 itself gets here: the top of the scale, no v(68)
            y = v[TopStep];
            return;
        }
        y = v[d] + (x - floorX) * (v[d + 1] - v[d]);
        return;
    }
    if (x < v[1]) {  // lighter than the first step, an empty recipe included
        y = 1;
        return;
    }
    for (int j = 2; j <= TopStep; ++j) {
        if (v[j] > x) {
            y = static_cast<float>(j - 1) + (x - v[j - 1]) / (v[j] - v[j - 1]);
            return;
        }
    }
    // An amount of 10 or more lies beyond the scale: y is left as it was.
}

void PrimariesToHueSaturation(int16_t mode, float& yellow, float& red, float& blue, float& hue,
                              float& chroma, float& total) {
    if (mode == 1) {
        total = yellow + red + blue;
        if (!(total > 0) || !finiteSingle(total)) {  // no strength: no shade
            chroma = 0;
            return;
        }
        const float y = yellow / total, r = red / total, b = blue / total;
        if (y == r && r == b) {
            hue = 0;
            chroma = 0;
            return;
        }
        auto ratio = [](float part, float sum) { return part / (sum == 0 ? 0.00001f : sum); };
        float h;
        if (y <= r && y <= b) {  // yellow smallest: between red and blue
            chroma = (1 - 3 * y) * 100;
            h = 120 + 120 * ratio(b - y, (r - y) + (b - y));
        } else if (r <= y && r <= b) {  // red smallest: between blue and yellow
            chroma = (1 - 3 * r) * 100;
            h = 240 + 120 * ratio(y - r, (y - r) + (b - r));
        } else {  // blue smallest: between yellow and red
            chroma = (1 - 3 * b) * 100;
            h = 120 * ratio(r - b, (y - b) + (r - b));
        }
        hue = h >= 360 ? 0 : h;
        return;
    }
    if (mode == 2) {
        if (!finiteSingle(hue) || !finiteSingle(chroma)) return;
        const float k = chroma / 100;
        const float grey = (1 - k) / 3;
        float y, r, b;
        if (hue < 120) {
            const float t = hue / 120;
            r = t, y = 1 - t, b = 0;
        } else if (hue < 240) {
            const float t = (hue - 120) / 120;
            b = t, r = 1 - t, y = 0;
        } else {
            const float t = (hue - 240) / 120;
            y = t, b = 1 - t, r = 0;
        }
        yellow = k * y + grey;
        red = k * r + grey;
        blue = k * b + grey;
    }
}

void PrimariesToDch(int16_t mode, float& yellow, float& red, float& blue, float& hue,
                    float& chroma, float& depth) {
    float scratch = 0;
    if (mode == 2) {
        float total = 0;
        DepthStepScale(1, depth, total);
        PrimariesToHueSaturation(2, yellow, red, blue, hue, chroma, scratch);
        yellow *= total;
        red *= total;
        blue *= total;
        return;
    }
    float total = yellow + red + blue;
    DepthStepScale(2, total, depth);
    PrimariesToHueSaturation(1, yellow, red, blue, hue, chroma, scratch);
}

namespace {

// The warp's power step: 60 (s/60)^(1 + k + k s/60).
inline double powerStep(float s, double k) {
    const double u = static_cast<double>(s) / 60.0;
    return 60.0 * std::pow(u, 1.0 + k + k * u);
}

// The first point of the walk start, start + step, ... (each point held in single
// precision, as the walk's counter accumulates) that satisfies `reached`, while `inside`
// holds and within `cap` points; -1 when there is none. When `reached` can only turn from
// false to true along the walk, the walk is laid out in blocks and each block bisected,
// which finds the same point as testing every point in turn, with far fewer tests.
template <typename Inside, typename Reached>
float firstOnWalk(float start, double step, int cap, bool monotone, Inside inside, Reached reached) {
    constexpr int Block = 32;
    float points[Block];
    float next = start;
    for (int taken = 0; taken < cap;) {
        int n = 0;
        while (n < Block && taken < cap && inside(next)) {
            points[n++] = next;
            ++taken;
            next = static_cast<float>(static_cast<double>(next) + step);
        }
        if (n == 0) return -1;
        if (!monotone) {
            for (int i = 0; i < n; ++i)
                if (reached(points[i])) return points[i];
        } else if (reached(points[n - 1])) {
            int lo = 0, hi = n - 1;  // reached at hi; find the first
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (reached(points[mid])) hi = mid;
                else lo = mid + 1;
            }
            return points[lo];
        }
        if (n < Block) return -1;
    }
    return -1;
}

// Inverse of the power step for a distance t0 in 0..60: a coarse walk upward in steps of 0.5
// to the first s above t0, then a fine walk downward in steps of 0.01 to the first u below
// it. Both walks are bounded by their ranges (about 120 and 6200 points) and by a cap. For
// k >= 0 the power step rises with s, so the walks may bisect.
float unwarpDistance(float t0, double k) {
    const bool monotone = k >= 0 && std::isfinite(k);
    float s = firstOnWalk(t0, 0.5, 200, monotone, [](float p) { return p <= 61; },
                          [&](float p) { return powerStep(p, k) > t0; });
    if (s < 0) s = 0;
    const float u = firstOnWalk(s, -0.01, 7000, monotone, [](float p) { return p >= 0; },
                                [&](float p) { return powerStep(p, k) < t0; });
    return u < 0 ? 0 : u;
}

}  // namespace

void WarpHue(int16_t mode, float hue, float q, float& result) {
    result = 0;
    if ((mode != 1 && mode != 2) || !finiteSingle(hue) || !finiteSingle(q)) {
        result = -99;
        return;
    }
    float lower, mid;
    if (hue < 120) {
        lower = 0, mid = 60;
    } else if (hue < 240) {
        lower = 120, mid = 180;
    } else {
        lower = 240, mid = 300;
    }
    const bool fromUpper = hue > mid;  // the midpoint itself is measured from the lower primary
    const float t = fromUpper ? 60 - (hue - mid) : hue - lower;
    const double k = std::pow(static_cast<double>(q) / 100.0, 5.0);
    if (t < 0.01f) {
        result = hue;
        return;
    }
    // Undo the 0.35 step: F' = 0.65 F + (0.35/60) F^2 with F' = 60 - t.
    const double F = (std::sqrt(0.4225 + (4.0 / 60.0) * 0.35 * (60.0 - t)) - 0.65) /
                     ((2.0 / 60.0) * 0.35);
    const float t0 = static_cast<float>(60.0 - F);
    const float unwarped = unwarpDistance(t0, k);
    const float r = fromUpper ? (lower + 120) - unwarped : lower + unwarped;
    result = r >= 360 ? 0 : r;
}

void WarpChroma(float value, float& result) {
    if (!finiteSingle(value)) {
        result = -99;
        return;
    }
    if (value < 0.01f) {
        result = value;
        return;
    }
    // A diagram asks for one chroma spot after spot (a ring of the hue circle), and draws the
    // same field again at every redraw, while the warp is a walk of up to thousands of steps:
    // the answers are kept, by the value's bits (the warp depends on the value alone); the last
    // one is kept apart for the spots of one ring.
    static thread_local uint32_t lastBits = 0x7fc00001u;  // a NaN: no finiteSingle value matches
    static thread_local float lastResult = 0;
    static thread_local std::unordered_map<uint32_t, float> answers;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (bits == lastBits) {
        result = lastResult;
        return;
    }
    if (const auto kept = answers.find(bits); kept != answers.end()) {
        result = kept->second;
    } else {
        const float h = value / 100 * 60;
        float w = 0;
        WarpHue(2, h, 0, w);
        result = (w / h) * value;
        if (answers.size() >= 65536) answers.clear();  // bounded: a long run of other chromas starts it again
        answers.emplace(bits, result);
    }
    lastBits = bits;
    lastResult = result;
}

}  // namespace tinctor::colour
