#include "engine/recipes/three_band_sums.h"

#include <vector>

#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

struct Weight {
    int point;
    float weight;
};
using Band = std::vector<Weight>;
struct WeightSet {
    Band yellow, red, blue;
};

// The nine weight sets. Their irregularities are deliberate and kept: set 1 weighs point 9
// in the yellow and the red band, set 9 points 17 and 18 in the red and the blue band, set 6
// takes its blue from points 24 and 27, sets 7 and 8 weigh their blue bands 7 and 5 in all,
// and set 9's blue band restarts at point 28.
const WeightSet& weightSet(int n) {
    static const WeightSet sets[9] = {
        {{{1, 0.1f}, {2, 0.2f}, {3, 1}, {4, 1.5f}, {5, 2}, {6, 1.2f}, {7, 0.7f}, {8, 0.5f}, {9, 0.3f}},
         {{9, 0.5f}, {10, 0.7f}, {11, 0.9f}, {12, 1}, {13, 1.3f}, {14, 1.5f}, {15, 1.2f}, {16, 0.9f},
          {17, 0.3f}, {18, 0.1f}},
         {{19, 0.1f}, {20, 0.2f}, {21, 0.5f}, {22, 0.9f}, {23, 1.1f}, {24, 1.2f}, {25, 1.6f},
          {26, 1.1f}, {27, 0.8f}, {28, 0.6f}, {29, 0.5f}, {30, 0.05f}, {31, 0.01f}}},
        {{{1, 3}, {2, 2.5f}, {3, 2}, {4, 1.5f}, {5, 1}, {6, 0.75f}, {7, 0.5f}, {8, 0.4f}, {9, 0.3f},
          {10, 0.2f}, {11, 0.1f}},
         {{12, 1.5f}, {13, 3.5f}, {14, 3.5f}, {15, 1}, {16, 0.5f}, {17, 0.3f}, {18, 0.2f}},
         {{19, 0.2f}, {20, 0.3f}, {21, 0.4f}, {22, 0.5f}, {23, 2}, {24, 3}, {25, 2}, {26, 1.5f},
          {27, 1}}},
        {{{3, 6}}, {{13, 6}}, {{23, 6}}},
        {{{2, 6}}, {{13, 6}}, {{24, 6}}},
        {{{1, 3}, {2, 3}}, {{13, 6}}, {{24, 3}, {25, 3}}},
        {{{1, 3}, {2, 3}}, {{13, 6}}, {{24, 3}, {27, 3}}},
        {{{1, 3}, {2, 3}}, {{13, 3}, {14, 3}},
         {{25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 1}, {31, 1}}},
        {{{1, 2}, {2, 2}, {3, 2}}, {{13, 6}}, {{25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}}},
        {{{1, 0.1f}, {2, 0.2f}, {3, 0.4f}, {4, 0.8f}, {5, 1.5f}, {6, 1.2f}, {7, 1}, {8, 0.8f},
          {9, 0.4f}, {10, 0.2f}, {11, 0.1f}},
         {{12, 1.4f}, {13, 1.5f}, {14, 1.4f}, {15, 0.8f}, {16, 0.4f}, {17, 0.2f}, {18, 0.1f}},
         {{17, 0.1f}, {18, 0.2f}, {19, 0.4f}, {20, 0.8f}, {21, 1}, {22, 1.2f}, {23, 1.5f}, {24, 1},
          {25, 0.6f}, {26, 0.2f}, {27, 0.1f}, {28, 1}, {29, 0.6f}, {30, 0.2f}, {31, 0.1f}}},
    };
    return sets[n - 1];
}

// A single-precision running sum in ascending point order.
float bandSum(const Band& band, const colour::Curve& curve) {
    float sum = 0;
    for (const Weight& w : band) sum += w.weight * curve[w.point];
    return sum;
}

}  // namespace

void ThreeBandSums(int16_t& setNumber, const colour::Curve& curve, float& yellow, float& red,
                   float& blue) {
    yellow = red = blue = 0;
    setNumber = shared().WeightSetNumber;
    if (setNumber == 0 || setNumber > 10) setNumber = 1;
    if (setNumber >= 1 && setNumber <= 9) {
        const WeightSet& set = weightSet(setNumber);
        yellow = bandSum(set.yellow, curve);
        red = bandSum(set.red, curve);
        blue = bandSum(set.blue, curve);
    }
    yellow *= 1.05f;
    red *= 0.95f;
    blue *= 0.75f;
}

}  // namespace tinctor::engine
