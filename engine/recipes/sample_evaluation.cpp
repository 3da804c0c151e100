/*
 * Turns the reflectance curves of a standard and a sample into colour coordinates, differences and
 * K/S strength figures. The quick comparison and the full evaluation each load the weighting
 * tables, evaluate both curves separately, then pass the pair to one common routine, leaving the
 * results in a shared object. A curve that is absent drops the figures that need it. For searches,
 * a trial standard caches its own evaluation; further functions give differences under other
 * illuminants and a weighted K/S spectrum.
 */
#include "engine/recipes/sample_evaluation.h"

#include <cmath>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_comparison.h"
#include "colour/display_colour.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

using colour::colorimetry;

SampleEvaluation& sampleEvaluation() {
    // Built at the first call and the same object for every caller, so each evaluation overwrites
    // figures of the one before.
    static SampleEvaluation state;
    return state;
}

namespace {

// CMC(2:1) of the sample (L2, a2, b2) against the standard (L1, a1, b1).
float cmcOf(float L1, float a1, float b1, float L2, float a2, float b2) {
    float C1 = 0, h1 = 0, C2 = 0, h2 = 0, dE = 0, tl = 0, tc = 0, th = 0;
    colour::CmcDifference(L1, a1, b1, C1, h1, L2, a2, b2, C2, h2, dE, tl, tc, th);
    return dE;
}

// Elements 1-20 (and the screen colours) of a comparison into `v`, whose first element is
// `base` + 1: the layout that CompareVector and QcResultVector share.
template <class Vector>
void fillColourElements(Vector& v, const EvaluatedCurve& standard, const EvaluatedCurve& sample, float& chromaticCmc,
                        float& lightnessCmc) {
    const colour::ColourCoordinates& s = standard.lab;
    const colour::ColourCoordinates& b = sample.lab;
    // Elements of an absent curve are not touched here, so callers clear their vector first.
    if (standard.present) {
        v[1] = s.L, v[2] = s.a, v[3] = s.b, v[4] = s.C, v[5] = s.h;
        v[25] = standard.R, v[26] = standard.G, v[27] = standard.B;
    }
    if (sample.present) {
        v[6] = b.L, v[7] = b.a, v[8] = b.b, v[9] = b.C, v[10] = b.h;
        v[28] = sample.R, v[29] = sample.G, v[30] = sample.B;
    }
    if (!standard.present || !sample.present) return;
    float C1, C2, h1, h2;
    // Has to come before CmcDifference, which is handed the C1, h1, C2 and h2 filled in here.
    colour::LabDifference(s.L, s.a, s.b, b.L, b.a, b.b, v[11], v[12], v[13], C1, C2, h1, h2, v[14], v[15], v[16]);
    float dE = 0, lightness = 0, chroma = 0, hue = 0;
    colour::CmcDifference(s.L, s.a, s.b, C1, h1, b.L, b.a, b.b, C2, h2, dE, lightness, chroma, hue);
    v[17] = lightness, v[18] = chroma, v[19] = hue, v[20] = dE;
    // Each part substitutes the standard's own values for what is to be ignored: first its L, so
    // only a and b differ, then its a and b, so only L differs.
    chromaticCmc = cmcOf(s.L, s.a, s.b, s.L, b.a, b.b);
    lightnessCmc = cmcOf(s.L, s.a, s.b, b.L, s.a, s.b);
}

// K/S of a curve (from zero), its normalised curve and factor, its sum and first peak over
// points 4..28 (430-670 nm).
struct KsFigures {
    Curve ks, normalised;
    float factor = 0, sum = 0, peakValue = 0;
    int peakPoint = 0;
};
KsFigures ksFigures(const Curve& curve) {
    KsFigures f;
    ReflectanceToKs(curve, f.ks);
    NormaliseCurve(f.ks, f.normalised, f.factor);
    for (int i = 4; i <= 28; ++i) {
        f.sum += f.ks[i];
        // If no K/S in the range is above 0, the peak point and value both stay 0.
        if (f.ks[i] > f.peakValue) {
            f.peakValue = f.ks[i];
            f.peakPoint = i;
        }
    }
    return f;
}

// A ratio in percent; "no value" (0) when the divisor is 0 or the ratio has no single value.
float percentOf(float part, float whole) {
    const float ratio = whole != 0.0f ? part / whole * 100.0f : 0.0f;
    // Catches NaN input and a quotient that overflows; an ordinary case such as 3 against 2 gives
    // 150.
    return std::isfinite(ratio) ? ratio : 0.0f;
}

}  // namespace

float KsStrengthSum(const Curve& curve) {
    if (!colour::isPresent(curve)) return 0.0f;
    return ksFigures(curve).sum;
}

float StrengthPercent(float sampleSum, float standardSum) { return percentOf(sampleSum, standardSum); }

EvaluatedCurve evaluateCurve(const Curve& curve) {
    EvaluatedCurve e;
    if (!colour::isPresent(curve)) return e;
    // Works with whichever weighting tables are loaded, so the caller must load them for its
    // illuminant first.
    e.present = colour::ReflectanceToLab(curve, e.lab);
    if (e.present) colour::LabToScreenRgb(e.lab.L, e.lab.a, e.lab.b, e.R, e.G, e.B);
    return e;
}

const EvaluatedCurve& TrialStandard::prepare(int16_t illuminant, const Curve& standard) {
    auto& c = colorimetry();
    // With a result ready and no recheck() since, both arguments are ignored: a changed illuminant
    // or standard is noticed only after recheck().
    if (ready_ && !recheck_) return evaluated_;
    c.CurrentIlluminant = illuminant;
    if (!ready_)
        colour::loadWeightingTables();
    else
        colour::keepOrLoadWeightingTables();
    // The stored evaluation belongs to one table generation and one standard; if neither moved, it
    // is reused.
    if (!ready_ || c.TableGeneration != generation_ || !(curve_ == standard)) {
        evaluated_ = evaluateCurve(standard);
        curve_ = standard;
        generation_ = c.TableGeneration;
        const colour::ColourCoordinates& l = evaluated_.lab;
        // Prepared once so that a trial needs only its own L, a and b. With an absent standard it
        // is never read, because cmcOf() tests for that first.
        cmc_ = colour::cmcStandard(l.L, l.a, l.b, l.C, l.h);
    }
    ready_ = true;
    recheck_ = false;
    return evaluated_;
}

std::optional<float> TrialStandard::cmcOf(const Curve& trial) const {
    float L, a, b;
    // L, a and b have no value until ReflectanceToLabOnly succeeds, so a failed test must return
    // before they are used.
    if (!evaluated_.present || !colour::isPresent(trial) || !colour::ReflectanceToLabOnly(trial, L, a, b))
        return std::nullopt;
    return colour::DeltaECmc(cmc_, L, a, b);
}

void fillCompareVector(const EvaluatedCurve& standard, const EvaluatedCurve& sample, float& chromaticCmc,
                       float& lightnessCmc) {
    auto& v = sampleEvaluation().CompareVector;
    v.fill(0.0f);
    fillColourElements(v, standard, sample, chromaticCmc, lightnessCmc);
}

void CompareStandardSample(const Curve& standard, const Curve& sample, float& Xs, float& Ys, float& Zs, float& Xb,
                           float& Yb, float& Zb, float& chromaticCmc, float& lightnessCmc) {
    sampleEvaluation().CompareVector.fill(0.0f);
    // Both curves are evaluated for the illuminant and observer already set; this function puts in
    // no defaults of its own.
    colour::loadWeightingTables();
    const EvaluatedCurve s = evaluateCurve(standard);
    const EvaluatedCurve b = evaluateCurve(sample);
    if (s.present) Xs = s.lab.X, Ys = s.lab.Y, Zs = s.lab.Z;
    if (b.present) Xb = b.lab.X, Yb = b.lab.Y, Zb = b.lab.Z;
    fillCompareVector(s, b, chromaticCmc, lightnessCmc);
}

void EvaluateStandardBatch(const Curve& standard, const Curve& batch) {
    SampleEvaluation& e = sampleEvaluation();
    auto& v = e.QcResultVector;
    // Elements 41..46 and 52..55 are not cleared here. For a complete pair they keep what was
    // there until DifferencesUnderIlluminants refills them.
    for (int k = 1; k <= 40; ++k) v[k] = 0.0f;
    // The peaks, the peak ratio and the three K/S curves belong to this pair of curves only:
    // a curve that is absent leaves none of an earlier evaluation behind.
    for (int k = 47; k <= 51; ++k) v[k] = 0.0f;
    e.QcStandardKsNorm = Curve{};
    e.QcBatchKsNorm = Curve{};
    e.QcBatchKsScaled = Curve{};
    auto& c = colorimetry();
    if (c.CurrentIlluminant <= 0) c.CurrentIlluminant = colour::IlluminantD65;
    if (c.CurrentObserver <= 0) c.CurrentObserver = colour::Observer10;
    colour::loadWeightingTables();

    const EvaluatedCurve s = evaluateCurve(standard);
    const EvaluatedCurve b = evaluateCurve(batch);
    // Stays 0 when the standard is absent, which makes the scaled batch curve 0 as well.
    float standardFactor = 0.0f;
    if (s.present) {
        v[21] = s.lab.X, v[22] = s.lab.Y, v[23] = s.lab.Z;
        const KsFigures f = ksFigures(standard);
        e.QcStandardKsNorm = f.normalised;
        standardFactor = f.factor;
        v[34] = f.sum;
        v[47] = static_cast<float>(f.peakPoint), v[48] = f.peakValue;
    }
    if (b.present) {
        v[31] = b.lab.X, v[32] = b.lab.Y, v[33] = b.lab.Z;
        const KsFigures f = ksFigures(batch);
        e.QcBatchKsNorm = f.normalised;
        // Using the standard's factor preserves the difference in strength: with a factor of 0.5,
        // a batch K/S of 4 becomes 2.
        for (int i = 1; i <= 31; ++i) e.QcBatchKsScaled[i] = standardFactor * f.ks[i];
        v[35] = f.sum;
        v[49] = static_cast<float>(f.peakPoint), v[50] = f.peakValue;
    }
    float chromatic = 0, lightness = 0;
    fillColourElements(v, s, b, chromatic, lightness);
    if (!s.present || !b.present) {
        // No pair: no difference under the other illuminants either.
        for (int k : {40, 41, 42, 43, 44, 45, 46, 52, 53, 54, 55}) v[k] = 0.0f;
        return;
    }
    colour::MetamerismIndex(standard, batch, v[40]);
    // Peaks of 3 for the batch and 2 for the standard give 150; the two may lie at different
    // points.
    v[51] = percentOf(v[50], v[48]);
    v[24] = StrengthPercent(v[35], v[34]);
    v[36] = chromatic, v[37] = lightness;
    float summed = 0.0f;
    // Absolute values keep deviations in opposite directions from cancelling out.
    for (int i = 4; i <= 28; ++i) summed += std::fabs(e.QcStandardKsNorm[i] - e.QcBatchKsNorm[i]);
    v[38] = summed / 100.0f;
    colour::CurveShapeDifference(e.QcStandardKsNorm, e.QcBatchKsNorm, v[39]);
    v[0] = static_cast<float>(c.CurrentIlluminant);
}

void DifferencesUnderIlluminants(const Curve& standard, const Curve& batch, int16_t observer) {
    // Returns before anything is cleared, so the elements keep their earlier values.
    if (!colour::isPresent(standard) || !colour::isPresent(batch)) return;
    auto& v = sampleEvaluation().QcResultVector;
    for (int k = 41; k <= 46; ++k) v[k] = 0.0f;
    colour::ColorimetricSettingScope keep;  // puts illuminant, observer and tables back
    colour::colorimetry().CurrentObserver = observer;
    colour::MetamerismIndex(standard, batch, v[40]);
    static constexpr struct {
        // The elements jump from 46 to 52 because 47..51 hold the peaks and their ratio.
        int element;
        int16_t illuminant;
    } order[] = {{41, colour::IlluminantD65}, {42, colour::IlluminantA},     {43, colour::IlluminantTL84},
                 {44, colour::IlluminantCWF}, {45, colour::IlluminantU3000}, {46, colour::IlluminantC},
                 {52, colour::IlluminantB},   {53, colour::IlluminantD50},   {54, colour::IlluminantD55},
                 {55, colour::IlluminantD75}};
    for (const auto& [element, illuminant] : order) {
        v[element] = 0.0f;  // no value when the curves cannot be evaluated under this light
        // An illuminant that cannot be put in force keeps its 0, and the loop goes on with the
        // next.
        if (!keep.use(illuminant, observer)) continue;
        const EvaluatedCurve s = evaluateCurve(standard);
        const EvaluatedCurve b = evaluateCurve(batch);
        if (!s.present || !b.present) continue;
        float dL, da, db, C1, C2, h1, h2, dC, dH;
        colour::LabDifference(s.lab.L, s.lab.a, s.lab.b, b.lab.L, b.lab.a, b.lab.b, dL, da, db, C1, C2, h1, h2, dC,
                              dH, v[element]);
    }
}

void WeightedKsSpectrum(const Curve& curve, float& mean, float& peakValue, int16_t& peakPoint, Curve& weighted) {
    auto& weights = shared().KsWeights;
    // Element 0 serves as the mark that the weights are loaded; any value but 1 triggers a load.
    if (weights[0] != 1.0f) LoadKsWeights();
    const auto& c = colorimetry();
    const float divisor = c.CurrentIlluminant <= colour::IlluminantD75 ? 35.0f : 10.0f;
    mean = 0.0f;
    peakValue = 0.0f;
    peakPoint = 0;
    float sum = 0.0f;
    int count = 0;
    for (int i = 1; i <= 31; ++i) {
        weighted[i] = 0.0f;
        // The negated test skips NaN as well. A skipped point stays 0 in the curve and is left out
        // of the mean.
        if (!(curve[i] > 0.0f)) continue;
        // The power table is offset by two: point 1 reads element 3 and point 31 element 33. With
        // K/S 2, weight 1, power 70 and divisor 35 the result is 4.
        const float w = static_cast<float>(kubelkaMunk(curve[i])) * weights[i] * c.IlluminantPower.Values[i + 2] /
                        divisor;
        weighted[i] = w;
        if (w > peakValue) {
            peakValue = w;
            peakPoint = static_cast<int16_t>(i);
        }
        if (i >= 4 && i <= 29) {
            sum += w;
            ++count;
        }
    }
    // Divides by the points counted: if 2 of the 26 in range were skipped, by 24. With none
    // counted the mean stays 0.
    if (count > 0) mean = sum / static_cast<float>(count);
}

}  // namespace tinctor::engine
