/*
 * Checks the yellow, red and blue sums that ThreeBandSums makes of a 31-point curve for each
 * weight set. The set number travels through the shared working state and not as an argument, so
 * sums() stores it there first, and the number used comes back beside the three results. Flat,
 * ramp and single-point curves ask different things: the totals of the weights, their places, and
 * the weight of one point.
 */
#include "engine/recipes/three_band_sums.h"

#include <gtest/gtest.h>

#include "engine/state/working_state.h"

namespace tinctor::engine {
namespace {

class ThreeBandSumsTest : public ::testing::Test {
protected:
    // The weight set number is process-wide state, so it is cleared on both sides of a test.
    void SetUp() override { shared().reset(); }
    void TearDown() override { shared().reset(); }

    struct Sums {
        int16_t set = -1;
        // Starting at -1 tells an output that was not written from a true sum of 0, which several
        // tests expect.
        float yellow = -1, red = -1, blue = -1;
    };
    static Sums sums(int16_t weightSet, const colour::Curve& curve) {
        shared().WeightSetNumber = weightSet;
        Sums s;
        ThreeBandSums(s.set, curve, s.yellow, s.red, s.blue);
        return s;
    }
    static colour::Curve flat(float v) {
        colour::Curve c;
        for (int k = 1; k <= 31; ++k) c[k] = v;
        return c;
    }
    // Relies on a new Curve holding zeros: each band then gives v x the point's weight x the band
    // factor.
    static colour::Curve onlyAt(int point, float v = 1) {
        colour::Curve c;
        c[point] = v;
        return c;
    }
};

TEST_F(ThreeBandSumsTest, WeightTotalsTimesTheBandFactors) {
    // An all-ones curve sums each band's weights; then x 1.05, 0.95, 0.75.
    struct Case { int16_t set; float yellow, red, blue; };
    const Case cases[] = {
        {1, 7.5f * 1.05f, 8.4f * 0.95f, 8.66f * 0.75f},  // 7.875, 7.98, 6.495
        {2, 12.25f * 1.05f, 10.5f * 0.95f, 10.9f * 0.75f},
        {3, 6.3f, 5.7f, 4.5f},  {4, 6.3f, 5.7f, 4.5f}, {5, 6.3f, 5.7f, 4.5f}, {6, 6.3f, 5.7f, 4.5f},
        {7, 6.3f, 5.7f, 7 * 0.75f}, {8, 6.3f, 5.7f, 5 * 0.75f},
        {9, 6.7f * 1.05f, 5.8f * 0.95f, 9.0f * 0.75f},
    };
    for (const Case& c : cases) {
        const Sums s = sums(c.set, flat(1));
        EXPECT_EQ(s.set, c.set);
        EXPECT_NEAR(s.yellow, c.yellow, 1e-5f) << "set " << c.set;
        EXPECT_NEAR(s.red, c.red, 1e-5f) << "set " << c.set;
        EXPECT_NEAR(s.blue, c.blue, 1e-5f) << "set " << c.set;
    }
}

TEST_F(ThreeBandSumsTest, EachWeightSitsOnItsPoint) {
    // A curve whose point k holds k: the sums of weight x point, worked out from the
    // weight table, times the band factors.
    colour::Curve ramp;
    // Sets 3 and 4 share the yellow total 6.3 on a flat curve; here they give 18.9 and 12.6 (18
    // and 12 before the factor 1.05), so a weight on the wrong point shows.
    for (int k = 1; k <= 31; ++k) ramp[k] = static_cast<float>(k);
    struct Case { int16_t set; float yellow, red, blue; };
    const Case cases[] = {
        {1, 40.215f, 105.07f, 160.2075f}, {2, 44.1f, 136.99f, 197.4f},
        {3, 18.9f, 74.1f, 103.5f},        {4, 12.6f, 74.1f, 108.0f},
        {5, 9.45f, 74.1f, 110.25f},       {6, 9.45f, 74.1f, 114.75f},
        {7, 9.45f, 76.95f, 147.0f},       {8, 12.6f, 74.1f, 101.25f},
        {9, 41.685f, 75.525f, 159.15f},
    };
    for (const Case& c : cases) {
        const Sums s = sums(c.set, ramp);
        EXPECT_NEAR(s.yellow, c.yellow, 1e-4f) << "set " << c.set;
        EXPECT_NEAR(s.red, c.red, 1e-4f) << "set " << c.set;
        EXPECT_NEAR(s.blue, c.blue, 2e-4f) << "set " << c.set;
    }
}

TEST_F(ThreeBandSumsTest, SinglePoints) {
    const Sums at21 = sums(1, onlyAt(21));
    EXPECT_EQ(at21.yellow, 0);
    EXPECT_EQ(at21.red, 0);
    EXPECT_FLOAT_EQ(at21.blue, 0.375f);  // 0.5 x 0.75

    // Set 9's blue band starts again at point 28: 1 there as at point 24.
    EXPECT_FLOAT_EQ(sums(9, onlyAt(28)).blue, 0.75f);
    EXPECT_FLOAT_EQ(sums(9, onlyAt(24)).blue, 0.75f);
    // Set 1 weighs point 9 in the yellow and the red band.
    const Sums at9 = sums(1, onlyAt(9));
    EXPECT_FLOAT_EQ(at9.yellow, 0.3f * 1.05f);
    EXPECT_FLOAT_EQ(at9.red, 0.5f * 0.95f);
}

TEST_F(ThreeBandSumsTest, SetNumberOutsideTheTable) {
    struct Case { int16_t stored, used; float yellow; };
    // Number 10 is not treated like 11: it is kept and sums to zero, as negative numbers do.
    const Case cases[] = {
        {0, 1, 7.875f}, {11, 1, 7.875f}, {32767, 1, 7.875f},  // fall back to set 1
        {10, 10, 0}, {-1, -1, 0}, {-32768, -32768, 0},         // no weights at all
    };
    for (const Case& c : cases) {
        const Sums s = sums(c.stored, flat(1));
        EXPECT_EQ(s.set, c.used) << "stored " << c.stored;
        EXPECT_NEAR(s.yellow, c.yellow, 1e-5f);
        if (c.yellow == 0) {
            EXPECT_EQ(s.red, 0);
            EXPECT_EQ(s.blue, 0);
        }
    }
}

TEST_F(ThreeBandSumsTest, ElementZeroIsNeverRead) {
    colour::Curve c = flat(2);
    const Sums plain = sums(2, c);
    // Large enough to swamp the sums if it were added, even with a small weight.
    c[0] = 1e30f;
    const Sums marked = sums(2, c);
    EXPECT_EQ(plain.yellow, marked.yellow);
    EXPECT_EQ(plain.red, marked.red);
    EXPECT_EQ(plain.blue, marked.blue);
}

}  // namespace
}  // namespace tinctor::engine
