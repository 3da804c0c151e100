/*
 * Compares a dyed sample's reflectance curve with its standard's. Each pass over the six
 * illuminants sets the shared colorimetry state, runs the comparison and copies the results out of
 * the shared comparison vector before the next pass overwrites them. Strength ratios from weighted
 * K/S come last, and only when both curves are present.
 */
#include "engine/recipes/colour_difference_panel.h"

#include <cmath>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/recipes/correction_model.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

void sampleStrengths(const colour::Curve& standard, const colour::Curve& sample, ColourDifferencePanel& out) {
    auto& factors = shared().KsWeights;
    // Element 0 serves as the loaded mark: any value but 1 triggers a load before the factors are
    // used.
    if (factors[0] != 1.0f) LoadKsWeights();
    double ks = 0, kb = 0, sumS = 0, sumB = 0, topS = 0, topB = 0;
    for (int i = 1; i <= 31; ++i) {
        if (standard[i] > 0) ks = kubelkaMunk(standard[i]) * factors[i];
        if (sample[i] > 0) kb = kubelkaMunk(sample[i]) * factors[i];
        sumS += ks;
        sumB += kb;
        if (ks > topS) topS = ks;
        if (kb > topB) topB = kb;
    }
    // Sums of 12 for the sample and 10 for the standard give 120 %. A zero divisor yields infinity
    // or NaN here, which the two flags below reject.
    const double area = 100.0 * sumB / sumS, peak = 100.0 * topB / topS;
    out.AreaShown = sumS > 0 && std::isfinite(area);
    out.PeakShown = topS > 0 && std::isfinite(peak);
    if (out.AreaShown) out.AreaStrength = static_cast<float>(area);
    if (out.PeakShown) out.PeakStrength = static_cast<float>(peak);
}

ColourDifferencePanel colourDifferencePanel(const colour::Curve& standard, const colour::Curve& sample,
                                            int16_t chosenIlluminant) {
    ColourDifferencePanel p;
    p.standardPresent = standard[3] > 0;
    p.samplePresent = p.standardPresent && sample[3] > 0;
    if (!p.standardPresent) return p;
    auto& c = colour::colorimetry();
    const auto& v = sampleEvaluation().CompareVector;
    // Without a dyed sample the standard is compared with itself: its own figures, no others.
    const colour::Curve& other = p.samplePresent ? sample : standard;
    if (p.samplePresent) colour::MetamerismIndex(standard, sample, p.MetamerismIndexValue);
    for (int k = 0; k < 6; ++k) {
        c.CurrentIlluminant = CorrectionIlluminants[k];
        float Xs = 0, Ys = 0, Zs = 0, Xb = 0, Yb = 0, Zb = 0, chromatic = 0, lightness = 0;
        CompareStandardSample(standard, other, Xs, Ys, Zs, Xb, Yb, Zb, chromatic, lightness);
        p.SixDeltaE[k + 1] = v[16];
        // An illuminant outside the six never gets past this test: the six differences are filled,
        // but the comparison figures keep their defaults.
        if (CorrectionIlluminants[k] != chosenIlluminant) continue;
        for (int i = 1; i <= 40; ++i) p.Compare[i] = v[i];
        p.Xs = Xs, p.Ys = Ys, p.Zs = Zs, p.Xb = Xb, p.Yb = Yb, p.Zb = Zb;
        p.Chromatic = chromatic, p.Lightness = lightness;
    }
    if (p.samplePresent) sampleStrengths(standard, sample, p);
    return p;
}

}  // namespace tinctor::engine
