#include "colour/hue_circle_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <cmath>
#include <limits>

namespace tinctor::colour {
namespace {

constexpr float Untouched = -12345.0f;
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

TEST(DepthScale, StepsFollowTheRatioAndTheTopIsTen) {
    // a(67) = 10, a(i) = 0.892 a(i + 1), v(i) = a(i) - 0.004, v(67) = 10.
    struct Case { int step; float amount; float tolerance; };
    for (const Case& c : {Case{67, 10.0f, 0}, Case{66, 8.916f, 1e-5f}, Case{50, 1.42886f, 1e-5f},
                          Case{34, 0.226166f, 1e-6f}, Case{1, 0.0012976f, 1e-7f}})
        EXPECT_NEAR(depthScaleValue(c.step), c.amount, c.tolerance) << "step " << c.step;
}

TEST(DepthStepScale, StepToAmount) {
    struct Case { float x; float y; float xAfter; };
    const Case cases[] = {
        {67, 10, 67},          // the top step stands for exactly 10
        {66.5f, 9.458f, 66.5f},  // halfway between v(66) = 8.916 and 10
        {80, 8.916f, 66},      // beyond the scale: 66 in the caller's variable
        {1, 0.0012976f, 1},
    };
    for (const Case& c : cases) {
        float x = c.x, y = Untouched;
        DepthStepScale(1, x, y);
        EXPECT_NEAR(y, c.y, 1e-4f) << "x " << c.x;
        EXPECT_EQ(x, c.xAfter);
    }
    for (float below : {0.5f, 0.0f, -3.0f, -1e30f}) {
        float x = below, y = Untouched;
        DepthStepScale(1, x, y);
        EXPECT_EQ(y, Untouched) << "x " << below;
    }
}

TEST(DepthStepScale, AmountToStep) {
    struct Case { float x; float y; };
    const Case cases[] = {
        {8.916f, 66}, {9.458f, 66.5f}, {1.42886f, 50},
        {6.0f, 62.52201f},  // between v(62) and v(63), worked out from the ratio 0.892
        {0.0012976f, 1}, {0.001f, 1}, {0, 1}, {-5, 1},  // lighter than the first step: step 1
    };
    for (const Case& c : cases) {
        float x = c.x, y = Untouched;
        DepthStepScale(2, x, y);
        EXPECT_NEAR(y, c.y, 2e-4f) << "x " << c.x;
    }
    for (float beyond : {10.0f, 12.0f, 67.0f}) {
        float x = beyond, y = Untouched;
        DepthStepScale(2, x, y);
        EXPECT_EQ(y, Untouched) << "x " << beyond;
    }
}

TEST(DepthStepScale, NonFiniteAmountIsRefused) {
    for (int16_t mode : {1, 2})
        for (float bad : {NaN, Inf, -Inf}) {
            float x = bad, y = Untouched;
            DepthStepScale(mode, x, y);
            EXPECT_EQ(y, Untouched);
            EXPECT_TRUE(std::isnan(bad) ? std::isnan(x) : x == bad);
        }
}

TEST(PrimariesToHueSaturation, StrengthsToHueAndChroma) {
    struct Case { float y, r, b; float hue, chroma, total; };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 3},       {1, 0, 0, 0, 100, 1},     {0, 1, 0, 120, 100, 1},
        {0, 0, 1, 240, 100, 1},   {1, 1, 0, 60, 100, 2},    {0, 1, 1, 180, 100, 2},
        {1, 0, 1, 300, 100, 2},
        {2, 1, 1, 0, 25, 4},      // red and blue tie as smallest, red is taken: 240 + 120 = 360 -> 0
        {1, 2, 1, 120, 25, 4},    {1, 1, 2, 240, 25, 4},
        {3, 1, 0, 30, 100, 4},    // a quarter of the way from yellow to red
        {0, 1, 3, 210, 100, 4},   {2, 0, 2, 300, 100, 4},
    };
    for (const Case& c : cases) {
        float y = c.y, r = c.r, b = c.b, hue = Untouched, chroma = Untouched, total = Untouched;
        PrimariesToHueSaturation(1, y, r, b, hue, chroma, total);
        EXPECT_NEAR(hue, c.hue, 1e-3f) << c.y << "," << c.r << "," << c.b;
        EXPECT_NEAR(chroma, c.chroma, 1e-3f) << c.y << "," << c.r << "," << c.b;
        EXPECT_FLOAT_EQ(total, c.total);
        EXPECT_EQ(y, c.y);  // the strengths are not changed
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(b, c.b);
    }
}

TEST(PrimariesToHueSaturation, NoPositiveTotalHasNoChroma) {
    struct Case { float y, r, b; };
    for (const Case& c : {Case{0, 0, 0}, Case{-1, 0, 0}, Case{1, -2, 0}, Case{NaN, 1, 1},
                          Case{Inf, 1, 1}}) {
        float y = c.y, r = c.r, b = c.b, hue = Untouched, chroma = Untouched, total = Untouched;
        PrimariesToHueSaturation(1, y, r, b, hue, chroma, total);
        EXPECT_EQ(hue, Untouched);
        EXPECT_EQ(chroma, 0);
    }
    float y = 0, r = 0, b = 0, hue = 7, chroma = 8, total = 9;
    PrimariesToHueSaturation(1, y, r, b, hue, chroma, total);
    EXPECT_EQ(total, 0);  // written even when not positive
}

TEST(PrimariesToHueSaturation, HueAndChromaToShares) {
    struct Case { float hue, chroma; float y, r, b; };
    const Case cases[] = {
        {60, 100, 0.5f, 0.5f, 0},
        {0, 0, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f},
        {300, 50, 0.41667f, 0.16667f, 0.41667f},
        {120, 100, 0, 1, 0},
        {240, 100, 0, 0, 1},
        {150, 40, 0.2f, 0.5f, 0.3f},  // grey 0.2 each, then 0.4 x (0, 0.75, 0.25)
    };
    for (const Case& c : cases) {
        float y = Untouched, r = Untouched, b = Untouched, hue = c.hue, chroma = c.chroma,
              total = Untouched;
        PrimariesToHueSaturation(2, y, r, b, hue, chroma, total);
        EXPECT_NEAR(y, c.y, 1e-5f) << "hue " << c.hue;
        EXPECT_NEAR(r, c.r, 1e-5f) << "hue " << c.hue;
        EXPECT_NEAR(b, c.b, 1e-5f) << "hue " << c.hue;
        EXPECT_EQ(total, Untouched);
    }
}

TEST(PrimariesToHueSaturation, SharesRoundTripToHueAndChroma) {
    for (float hue = 0; hue < 360; hue += 7.5f)
        for (float chroma : {5.0f, 33.0f, 80.0f, 100.0f}) {
            float y = 0, r = 0, b = 0, h = hue, c = chroma, total = 0;
            PrimariesToHueSaturation(2, y, r, b, h, c, total);
            EXPECT_NEAR(y + r + b, 1.0f, 1e-5f);
            float backHue = Untouched, backChroma = Untouched;
            PrimariesToHueSaturation(1, y, r, b, backHue, backChroma, total);
            EXPECT_NEAR(backChroma, chroma, 1e-3f);
            EXPECT_NEAR(std::remainder(backHue - hue, 360.0f), 0, 2e-3f) << hue << " " << chroma;
        }
}

TEST(PrimariesToDch, PointToStrengths) {
    float y = 0, r = 0, b = 0, hue = 60, chroma = 100, depth = 67;
    PrimariesToDch(2, y, r, b, hue, chroma, depth);
    EXPECT_FLOAT_EQ(y + r + b, 10);
    EXPECT_FLOAT_EQ(y, 5);
    EXPECT_FLOAT_EQ(b, 0);

    depth = 70;
    PrimariesToDch(2, y, r, b, hue, chroma, depth);
    EXPECT_EQ(depth, 66);
    EXPECT_NEAR(y + r + b, 8.916f, 1e-5f);

    depth = 0.5f;  // below the first step: no amount
    PrimariesToDch(2, y, r, b, hue, chroma, depth);
    EXPECT_EQ(y + r + b, 0);
}

TEST(PrimariesToDch, StrengthsToPoint) {
    float y = 1, r = 2, b = 3, hue = Untouched, chroma = Untouched, depth = Untouched;
    PrimariesToDch(1, y, r, b, hue, chroma, depth);
    EXPECT_NEAR(depth, 62.52201f, 2e-4f);  // total 6
    EXPECT_NEAR(chroma, 50, 1e-3f);        // smallest share 1/6
    EXPECT_NEAR(hue, 120 + 120 * (3 - 1) / 3.0f, 1e-3f);  // yellow smallest: 200

    y = 5, r = 5, b = 5, depth = Untouched;  // total 15 lies beyond the scale
    PrimariesToDch(7, y, r, b, hue, chroma, depth);
    EXPECT_EQ(depth, Untouched);
    EXPECT_NEAR(chroma, 0, 1e-4f);
}

// The model's forward warp of a hue at chroma q, written out from its definition.
float forwardWarp(float hue, float q) {
    const double lower = hue < 120 ? 0 : hue < 240 ? 120 : 240, mid = lower + 60;
    const bool fromUpper = hue > mid;
    const double t = fromUpper ? lower + 120 - hue : hue - lower;
    const double k = std::pow(q / 100.0, 5);
    const double F = 60 - 60 * std::pow(t / 60, 1 + k + k * t / 60);
    const double tw = 60 - F * (1 - 0.35 * (1 - F / 60));
    return static_cast<float>(fromUpper ? lower + 120 - tw : lower + tw);
}

TEST(WarpHue, UndoesTheForwardWarp) {
    EXPECT_NEAR(forwardWarp(30, 0), 35.25f, 1e-4f);
    float result = Untouched;
    WarpHue(2, 35.25f, 0, result);
    EXPECT_NEAR(result, 30, 0.01f);

    // The fine search stops at the first 0.01 step below the exact distance. (Right beside a
    // primary the warp at high chroma moves a hue to within 0.01 of it, where it stays.)
    for (float hue = 0.5f; hue < 360; hue += 11.5f)
        for (float q : {0.0f, 50.0f, 100.0f}) {
            if (std::fabs(std::remainder(hue, 120.0f)) < 3) continue;
            WarpHue(2, forwardWarp(hue, q), q, result);
            EXPECT_NEAR(result, hue, 0.011f) << "hue " << hue << " q " << q;
        }
}

// The unwarp written out as plain walks, point by point: a coarse walk upward by 0.5 and a
// fine walk downward by 0.01, both counters accumulating in single precision.
float unwarpByWalking(float hue, float q) {
    const float lower = hue < 120 ? 0.0f : hue < 240 ? 120.0f : 240.0f, mid = lower + 60;
    const bool fromUpper = hue > mid;
    const float t = fromUpper ? 60 - (hue - mid) : hue - lower;
    if (t < 0.01f) return hue;
    const double k = std::pow(q / 100.0, 5.0);
    auto f = [k](float s) { return 60.0 * std::pow(s / 60.0, 1.0 + k + k * s / 60.0); };
    const double F = (std::sqrt(0.4225 + (4.0 / 60.0) * 0.35 * (60.0 - t)) - 0.65) / ((2.0 / 60.0) * 0.35);
    const float t0 = static_cast<float>(60.0 - F);
    float s = t0;
    while (s <= 61 && !(f(s) > t0)) s = static_cast<float>(static_cast<double>(s) + 0.5);
    if (s > 61) s = 0;
    float u = s;
    while (u >= 0 && !(f(u) < t0)) u = static_cast<float>(static_cast<double>(u) - 0.01);
    if (u < 0) u = 0;
    const float r = fromUpper ? lower + 120 - u : lower + u;
    return r >= 360 ? 0 : r;
}

TEST(WarpHue, SameResultAsWalkingEveryPoint) {
    for (float hue = 0; hue < 360; hue += 0.37f)
        for (float q : {-40.0f, 0.0f, 12.5f, 50.0f, 77.0f, 100.0f, 130.0f}) {
            float result = Untouched;
            WarpHue(2, hue, q, result);
            ASSERT_EQ(result, unwarpByWalking(hue, q)) << "hue " << hue << " q " << q;
        }
}

TEST(WarpHue, EdgesAndRefusals) {
    float result = Untouched;
    WarpHue(3, 30, 0, result);
    EXPECT_EQ(result, -99);
    WarpHue(2, 0.005f, 0, result);  // on a primary
    EXPECT_EQ(result, 0.005f);
    WarpHue(2, 240.004f, 0, result);
    EXPECT_EQ(result, 240.004f);
    WarpHue(1, 35.25f, 0, result);  // mode 1 unwarps as mode 2
    EXPECT_NEAR(result, 30, 0.01f);
    for (float bad : {NaN, Inf, -Inf}) {
        WarpHue(2, bad, 0, result);
        EXPECT_EQ(result, -99);
        WarpHue(2, 30, bad, result);
        EXPECT_EQ(result, -99);
    }
}

TEST(WarpChroma, FollowsTheUnwarpedYellowRedSector) {
    struct Case { float value; float result; };
    // Exact inverses 100, 41.503 and 7.5554, less at most one 0.01 step of the hue search.
    for (const Case& c : {Case{100, 99.983f}, Case{50, 41.495f}, Case{10, 7.55f}}) {
        float result = Untouched;
        WarpChroma(c.value, result);
        EXPECT_NEAR(result, c.result, 0.01f) << "value " << c.value;
    }
    float result = Untouched;
    WarpChroma(0.005f, result);
    EXPECT_EQ(result, 0.005f);
    WarpChroma(NaN, result);
    EXPECT_EQ(result, -99);
}

// The kept last answer is the one the walk gives: every value asked again straight after
// (kept) and after another value (walked again) gives the same bits as its first answer, the
// value's own formula (WarpHue of its hue) included; -0 and +0 stay apart.
TEST(WarpChroma, TheKeptAnswerIsTheWalkedOne) {
    const float values[] = {100, 99.99f, 50, 41.5f, 6.6666665f, 6.666667f, 0.02f, 0.01f, -0.0f, 0.0f, 250, -30};
    auto bitsOf = [](float v) {
        uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (const float v : values) {
        SCOPED_TRACE(v);
        float first = Untouched, kept = Untouched, again = Untouched, other = Untouched;
        WarpChroma(v, first);
        WarpChroma(v, kept);
        WarpChroma(v == 50 ? 10.0f : 50.0f, other);
        WarpChroma(v, again);
        EXPECT_EQ(bitsOf(kept), bitsOf(first));
        EXPECT_EQ(bitsOf(again), bitsOf(first));
        if (v >= 0.01f) {
            float w = 0;
            WarpHue(2, v / 100 * 60, 0, w);
            EXPECT_EQ(bitsOf(first), bitsOf((w / (v / 100 * 60)) * v));
        } else {
            EXPECT_EQ(bitsOf(first), bitsOf(v));
        }
    }
}

}  // namespace
}  // namespace tinctor::colour
