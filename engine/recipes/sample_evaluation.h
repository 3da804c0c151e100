#pragma once
// A sample (a dyed sample or a production batch) evaluated against its standard from their
// two reflectance curves. The results stay in shared vectors that the windows display and the
// searches use as objectives:
//   CompareVector (1..40), the quick comparison: 1-5 standard L*, a*, b*, C*, h; 6-10 the
//     sample's; 11-16 ΔL*, Δa*, Δb*, ΔC*, ΔH*, ΔE*ab; 17-19 the CMC(2:1) lightness, chroma
//     and (signed) hue terms; 20 ΔE CMC(2:1); 25-27 and 28-30 the screen colours; others 0.
//   QcResultVector (0..55), the full evaluation: 0 the illuminant; 1-30 as above but 21-23
//     the standard's X, Y, Z and 24 the strength in percent; 31-33 the batch's X, Y, Z;
//     34-35 the K/S sums over 430-670 nm; 36-37 the chromatic and lightness parts of CMC;
//     38 the summed difference of the normalised K/S curves / 100; 39 their shape
//     difference; 40 the metamerism index D65 to A; 41-46 and 52-55 ΔE*ab under ten
//     illuminants; 47-50 the K/S peaks (point, value); 51 the peak ratio in percent.
// Differences are sample minus standard. A curve counts as present when its 420 nm point is
// above 0 and it can be evaluated under the loaded tables; the parts that depend on a missing
// curve keep 0 (or their previous values where the vector is not cleared).
#include <cstdint>
#include <optional>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::engine {

using colour::Curve;

struct SampleEvaluation {
    platform::Bounded<float, 1, 40> CompareVector;
    platform::Bounded<float, 0, 55> QcResultVector;
    Curve QcStandardKsNorm;  // the standard's K/S normalised by its own factor
    Curve QcBatchKsNorm;     // the batch's K/S normalised by its own factor
    Curve QcBatchKsScaled;   // the batch's K/S times the standard's factor

    void reset() { *this = SampleEvaluation{}; }
};
SampleEvaluation& sampleEvaluation();

// Fills CompareVector. Outputs: the standard's and the sample's X, Y, Z (each written only
// when its curve is evaluated) and the CMC(2:1) of (standard L*, sample a*, b*) and of
// (sample L*, standard a*, b*) against the standard (written only when both are evaluated).
void CompareStandardSample(const Curve& standard, const Curve& sample, float& Xs, float& Ys, float& Zs,
                           float& Xb, float& Yb, float& Zb, float& chromaticCmc, float& lightnessCmc);

// A curve evaluated under the loaded tables: present when its 420 nm point is above 0 and
// ReflectanceToLab could evaluate it; its coordinates and screen colour.
struct EvaluatedCurve {
    bool present = false;
    colour::ColourCoordinates lab;
    int16_t R = 0, G = 0, B = 0;
};
EvaluatedCurve evaluateCurve(const Curve& curve);
// CompareVector from two evaluated curves, exactly as CompareStandardSample fills it; the
// CMC parts are written only when both are present. A search that keeps the tables loaded
// for its illuminant evaluates the standard once and each trial's curve with this.
void fillCompareVector(const EvaluatedCurve& standard, const EvaluatedCurve& sample, float& chromaticCmc,
                       float& lightnessCmc);

// The standard of a search's colour trials under the search's illuminant, evaluated once and
// kept across window events while neither the tables nor the standard moved. Each trial then
// forms only its L*, a*, b* and the one difference the search compares, equal to the element
// that fillCompareVector would give.
class TrialStandard {
public:
    // Puts `illuminant`'s tables in force and evaluates `standard`: at the first call loads the
    // tables; after recheck() (window events were let through) leaves them as they are unless
    // they moved (keepOrLoadWeightingTables), and evaluates the standard again only when the
    // tables or the standard did.
    const EvaluatedCurve& prepare(int16_t illuminant, const Curve& standard);
    void recheck() { recheck_ = true; }
    const EvaluatedCurve& standard() const { return evaluated_; }
    // ΔE CMC(2:1) of a trial curve against the standard, as CompareVector(20); nullopt when
    // either curve is absent (not present, or not evaluated).
    std::optional<float> cmcOf(const Curve& trial) const;

private:
    bool ready_ = false, recheck_ = false;
    uint64_t generation_ = 0;
    Curve curve_;
    EvaluatedCurve evaluated_;
    colour::CmcStandard cmc_;
};

// Fills QcResultVector 0..40 and 47..51 and the three K/S curves (a curve that is absent
// leaves its parts 0, and 41..46 and 52..55 are 0 unless both curves are present). An unset illuminant or
// observer becomes D65 / 10 degrees and stays so.
void EvaluateStandardBatch(const Curve& standard, const Curve& batch);

// Fills QcResultVector 40..46 and 52..55 (only when both curves are present) under each
// illuminant with `observer`; the illuminant, observer and loaded tables are afterwards as they
// were.
void DifferencesUnderIlluminants(const Curve& standard, const Curve& batch, int16_t observer = colour::Observer10);

// The strength of a dyeing, the one definition every window shows under "Strength": the K/S
// sum of its curve over points 4..28 (430-670 nm, with the K/S factors in force; 0 for a curve
// that is not present), and a sample's strength in percent of its standard's (0 when the
// standard's sum is 0). QcResultVector 34, 35 and 24 are these figures.
float KsStrengthSum(const Curve& curve);
float StrengthPercent(float sampleSum, float standardSum);

// The weighted K/S curve of the quality-control window (its trend pass scales the curves with it): at every point with R above 0,
// K/S x K/S factor x the loaded illuminant's power, / 35 (illuminants up to D75) or / 10 (the
// lamps); the peak (the first of equal maxima) and the mean over points 4..29.
void WeightedKsSpectrum(const Curve& curve, float& mean, float& peakValue, int16_t& peakPoint, Curve& weighted);

}  // namespace tinctor::engine
