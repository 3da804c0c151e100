#pragma once
// The correction window's working model after a trial dyeing: the per-slot locks, the step,
// the chosen illuminant, the figures of the predicted dyeing and the two result recipes. The
// slots themselves (codes, corrections, reference levels, unit K/S, used amounts) live in the
// shared recipe rows of the working state; the standard, the dyed sample and their K/S in its
// shared curves. Everything here is plain arithmetic on that state, so that the window, the
// tests and the benchmarks run the same evaluation and search.
#include <array>
#include <cstdint>
#include <optional>

#include "colour/colorimetry.h"
#include "colour/offered_illuminants.h"
#include "colour/curve.h"
#include "engine/recipes/sample_evaluation.h"
#include "platform/bounded.h"

namespace tinctor::engine {

using colour::Curve;

// The six illuminants of every evaluation, in the order their differences are shown:
// D65, A, TL84, CWF, U3000, C. The last one stays in force afterwards.
inline constexpr const std::array<int16_t, 6>& CorrectionIlluminants = colour::OfferedIlluminants;

// Weighting tables and the standard's coordinates per illuminant, kept for one search so that
// a trial does not go back to the table file six times. Valid while `observer` and `standard`
// are what the search started with. The entries outlive the search (`filled` does not): the
// next search takes them again, without going back to the file for each illuminant, when the
// one load it makes finds the same kept image of the table file they came from (its version
// and the file's identity; version 0: not to be taken again), the same observer and the same
// standard.
struct IlluminantTables {
    bool filled = false;
    int16_t observer = 0;
    Curve standard;
    uint64_t imageVersion = 0;
    std::optional<colour::FileIdentity> imageIdentity;
    // The standard's weighted K/S sum of the predicted strength, formed once for the K/S
    // weights in `strengthWeights` (the strength of every trial compares with it).
    bool strengthReady = false;
    platform::Bounded<float, 0, 32> strengthWeights;
    double standardStrengthSum = 0;
    struct Entry {
        colour::WeightingRecord x, y, z, power;
        bool loaded = false;
        EvaluatedCurve standard;
        colour::CmcStandard cmc;  // the standard's CMC(2:1) weights under this illuminant
    };
    Entry entries[6];
    // The entry whose tables a lean evaluation last put in force, and the table generation
    // right after (-1: none): while both hold, the next one finds them in force.
    int inForce = -1;
    uint64_t inForceGeneration = 0;
};

struct CorrectionModel {
    // Slots and settings.
    platform::Bounded<float, 0, 9> DyeLocks;  // 1 = the search and the per-slot buttons leave it
    float CorrectionStep = 0.01f;
    int16_t CorrectionIlluminant = colour::IlluminantD65;
    float StandardNormFactor = 0;

    // Figures of the predicted dyeing (every evaluation recomputes them).
    float LineDifference = 0;
    float PredictedStrength = 0;
    bool PredictedStrengthShown = true;  // false: its divisor was not above 0 ("-")
    float ChosenDeltaE = 0;
    float ChromaticDifference = 0;
    float LightnessDifference = 0;
    float DeltaL = 0, DeltaA = 0, DeltaB = 0;        // under the chosen illuminant
    platform::Bounded<float, 1, 6> SixDeltaE;        // ΔE*ab under the six illuminants
    float MetamerismIndexValue = 0;
    Curve PredictedReflectance;
    float ShapeFigure = 0;  // curve-shape difference of standard and prediction (display only)

    // The dyed sample's strength and the absorption multiplier (P2222).
    float DyedStrength = 0;
    bool DyedStrengthShown = false;
    float AbsorptionMultiplierInUse = 1;
    float ComputedMultiplier = 1;
    int16_t MultiplierSwitch = 0;
    float AdditionMultiplier = 1;

    // The two recipes and what leads to them (R99RPP).
    platform::Bounded<float, 1, 9> EffectiveCorrection;
    platform::Bounded<float, 1, 9> CorrectionPercent;
    platform::Bounded<float, 1, 9> CorrectionRecipe;
    platform::Bounded<float, 1, 9> AdditionRecipe;
    float ScaleFactor = 1;

    // Flags.
    int16_t DisplayOn = 1;
    int16_t ShowShapeCompare = 0;
    int16_t FineSearchRunning = 0;
    int16_t SearchRunning = 0;
    int16_t StopRequest = 0;
    int16_t FastMode = 0;
    int16_t SearchMethod = 0;  // 1 line method, 0 illuminant method

    // The search's table cache (off: every evaluation loads the tables as outside a search).
    bool UseTableCache = true;
    // A search without displays (DisplayOn 0, the tables kept) forms only the figures it
    // compares: those under the chosen illuminant, by the lean CMC. The six differences, the
    // comparison vector and the illuminant left in force follow at the next displayed
    // evaluation, which every search ends with. Off: every evaluation forms everything.
    bool LeanSearchEvaluation = true;
    IlluminantTables Tables;
    int64_t TableLoads = 0;   // weighting-table loads of the evaluations
    int64_t Evaluations = 0;  // evaluations of the predicted dyeing
};

// True when the dyed sample is present (its 420 nm point above 0).
bool dyedSamplePresent();
// Whether the evaluation predicts a dyeing: with a dyed sample always, without one only when
// some slot with a reference level has a correction (the corrections are then the recipe).
bool correctionsPredict();

// The standard's K/S and its normalised form, the dyed sample's K/S (first activation and the
// start of every search).
void prepareCurves(CorrectionModel& m);

// What the initial evaluation leaves for the plot.
struct InitialFigures {
    float shapeDifference = 0;  // standard against the dyed sample, curve shape
    float lineDifference = 0;   // standard against the dyed sample, normalised K/S
    Curve dyedRecipeKs;         // the dye data's K/S of the dyed recipe, normalised
};
// P1111: reference levels of the slots from the used amounts (unless picked by hand),
// AdditionMultiplier back to 1, then P2222.
InitialFigures P1111(CorrectionModel& m, const platform::Bounded<float, 1, 9>& usedAmounts, bool levelPickMode);
// P2222: the dyed sample's strength and the absorption multiplier.
void P2222(CorrectionModel& m);
// P3333 without its displays: predicted K/S, LineDifference, PredictedReflectance, DEP999.
void evaluateCorrections(CorrectionModel& m);
// DEP999 on a predicted reflectance: six illuminants, the figures under the chosen one, the
// predicted strength and (with DisplayOn) the metamerism index.
void DEP999(CorrectionModel& m, const Curve& predicted);
// The predicted strength of `predicted` against the standard in percent; false when the
// standard's sum is not above 0.
bool predictedStrength(const Curve& standard, const Curve& predicted, float& strength);

// The reflectance minima of standard and dyed sample in the three bands (400-490, 500-580,
// 590-700 nm); SharedFlags 1..3 get the standard's wavelengths of the bands that differ.
struct BandMinima {
    int standardPoint[3] = {0, 0, 0};
    int samplePoint[3] = {0, 0, 0};
    bool differs[3] = {false, false, false};
    int peakPoint[10] = {};  // per slot (1..9), the point of its largest unit K/S; 0 without
};
BandMinima P31P31();

// R99RPP: the effective corrections, their percentages, the corrected and addition recipes
// and the scale factor.
void R99RPP(CorrectionModel& m);

// The effect of the window's ± buttons on the corrections: 1..9 add the step to slot s,
// 10..18 subtract it from slot s - 9 (a correction that falls below minus the used amount
// becomes minus the used amount), 24 adds it to every slot with a reference level, 27
// subtracts it likewise. Returns whether a correction was changed (a locked slot or one
// without a reference level is left alone by 1..18).
bool pressCorrection(CorrectionModel& m, int index);
// Whether slot s takes part in the search (a reference level and no lock).
bool freeSlot(const CorrectionModel& m, int s);

// Fills the search's table cache for the current observer and standard.
void fillIlluminantTables(CorrectionModel& m);
void dropIlluminantTables(CorrectionModel& m);

}  // namespace tinctor::engine
