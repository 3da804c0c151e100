/*
 * Computes recipe figures from the arguments alone, keeping no state between calls.
 * additionsReaching takes its factor from additionFactor; the other functions stand alone. Missing
 * or non-finite band inputs get a fallback colour, and unusable weights an empty result.
 */
#include "mainwindow/recipe_arithmetic.h"

#include <cmath>

namespace tinctor::mainwindow {

CellColours multiplierBand(std::optional<float> m) {
    struct Band {
        float low, high;
        CellColours colours;
    };
    // The bands nest and the first match wins: 1.35 lies outside the first and takes {15, 0}.
    static constexpr Band bands[] = {{0.8f, 1.3f, {11, 0}},  {0.7f, 1.45f, {15, 0}}, {0.6f, 1.6f, {14, 0}},
                                     {0.5f, 1.75f, {12, 0}}, {0.45f, 2.0f, {15, 5}}};
    if (m && std::isfinite(*m))
        for (const Band& b : bands)
            if (*m > b.low && *m <= b.high) return b.colours;
    return {0, 13};
}

float additionFactor(const Rows& used, const Rows& fresh) {
    float k = 1.0f;
    for (int r = 1; r <= 9; ++r)
        if (fresh[r] > 0.0f && used[r] / fresh[r] > k) k = used[r] / fresh[r];
    return k;
}

Rows additionsReaching(const Rows& used, const Rows& fresh) {
    const float k = additionFactor(used, fresh);
    Rows additions;
    // With used 2 and 1 against fresh 1 and 2, k is 2: the additions are 2 - 2 = 0 and 4 - 1 = 3.
    for (int r = 1; r <= 9; ++r)
        if (fresh[r] > 0.0f) additions[r] = used[r] > 0.0f ? k * fresh[r] - used[r] : k * fresh[r];
    return additions;
}

int additionTrimSteps(float strength, const Rows& additions, const Rows& used) {
    bool anyRow = false;
    for (int r = 1; r <= 9; ++r) anyRow = anyRow || (additions[r] > 0.0f && used[r] > 0.0f);
    // Without this return the loop below would skip each row and never end.
    if (!anyRow) return 0;
    // Every such row reaches 0 once t x used exceeds its addition, and the strength (at most
    // 999.9) reaches 100 by t = 9: the walk ends within 9000 steps.
    for (int k = 1;; ++k) {
        const double t = k / 1000.0;
        for (int r = 1; r <= 9; ++r) {
            if (!(additions[r] > 0.0f && used[r] > 0.0f)) continue;
            // Strength 120, addition 0.5 and used 2 give 200: the strength falls to 100 at t =
            // 0.2, before the row reaches 0 at 0.25.
            if (additions[r] - t * used[r] <= 0.0 || strength - 100.0 * t <= 100.0) return k;
        }
    }
}

int strengthBand(std::optional<float> B) {
    if (!B || !std::isfinite(*B)) return 13;
    int colour = 7;
    if (*B <= 95.0f || *B >= 105.0f) colour = 14;
    if (*B <= 90.0f || *B >= 110.0f) colour = 13;
    return colour;
}

std::optional<Bath> bathQuantities(float W, float T, const Rows& strengths, const Rows& additions,
                                   const Rows& corrected) {
    if (!(W > 0.0f) || !(T > 0.0f) || T <= W) return std::nullopt;
    Bath bath;
    bath.liquor = T - W;
    if (bath.liquor / W < 0.1f) return std::nullopt;
    for (int r = 1; r <= 9; ++r) {
        const float u = strengths[r] > 0.0f ? strengths[r] : 100.0f;
        const float t = 100.0f / u;
        float v = 0.0f;
        // With W 10, liquor 100 and strength 50, t is 2: addition 1 and corrected 0.5 give 0.2 + 1
        // = 1.2 kg.
        if (additions[r] > 0.0f) v = additions[r] / 100.0f * W * t;
        if (corrected[r] > 0.0f) v += t * corrected[r] / 100.0f * bath.liquor;
        bath.stock[r] = v;
        bath.total += v;
    }
    bath.percent = static_cast<double>(bath.total) / bath.liquor * 100.0;
    bath.water = bath.liquor - bath.total;
    return bath;
}

}  // namespace tinctor::mainwindow
