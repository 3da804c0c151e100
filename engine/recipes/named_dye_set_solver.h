#pragma once
// A recipe for the current standard from up to nine dyes given by name, when there is no dyed
// sample to correct: a staged plus-and-minus step search on the shape of the K/S curve
// (strength-directed steps, then both directions), then on request on the CIE 1976 colour
// difference under D65. The recipe-search windows call it for one candidate dye set after
// another; the prediction (PredictRecipe) calls it for the recipe rows.
#include <cstdint>

#include "colour/colorimetry.h"
#include "colour/curve.h"
#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/search_control.h"

namespace tinctor::engine {

using colour::Curve;
using colour::KsCurve;

// The flag value that requests the colour stage.
inline constexpr float ColourStageRequest = -666.0f;

// In: StandardReflectance, DyeSetNames 1..9, CurrentMaterial, SubstrateKs (already loaded).
// The dyes are fitted to the K/S they must add to the substrate (the standard's K/S less
// SubstrateKs, 0 where the standard is not above the substrate), and every reflectance the
// solver predicts is that of the dyes' mixture on the substrate.
// Out: RecipeConcentrations 1..9 (row d belongs to DyeSetNames d); the normalised K/S the dyes
// must add; `mixture` := the normalising factor x the dyes' mixture K/S of the result;
// `difference` := their summed absolute difference / 100; `flag` := ΔE*ab under D65 of the
// predicted dyeing against the standard (when both can be evaluated; CurrentIlluminant is then
// 6 with D65 loaded). The result does not depend on the entries the dyes stand in.
// Returns false, changing nothing, when another engine search is running.
bool SolveNamedDyeSet(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag);

// ΔE*ab of curve 2 against curve 1 under `illuminant` and CurrentObserver. When both curves
// are present CurrentIlluminant is left set to `illuminant` with its tables loaded; otherwise
// nothing changes. `difference` is written only when both could be evaluated.
void CurveColourDifference(int16_t illuminant, const Curve& curve1, const Curve& curve2, float& difference);

// The reflectance that a mixture K/S predicts: 100 % at every point where the K/S is not
// above 0, KsToReflectance elsewhere. Each trial gets its own curve, independent of the last.
void predictedReflectance(const KsCurve& ks, Curve& reflectance);

// The reflectance of a dyeing whose dyes add `dyesKs` to the substrate's `substrateKs`:
// predictedReflectance of their sum. With no substrate loaded (all 0) it is that of the dyes.
void predictedDyeing(const KsCurve& dyesKs, const KsCurve& substrateKs, Curve& reflectance);

// The K/S that the dyes of a dyeing add to its substrate: the dyeing's K/S less the
// substrate's, 0 at a point where the dyeing is not above the substrate. Element 0 is copied.
void dyeKsOfStandard(const Curve& standardKs, const KsCurve& substrateKs, KsCurve& dyesKs);

namespace detail {

// ΔE*ab under one illuminant against a fixed standard, as CurveColourDifference gives it, with
// the tables loaded and the standard evaluated once and kept between trials; each trial forms
// only L*, a*, b* and the one difference. forget() (after window events, which may change the
// illuminant, the tables or the standard) makes the next call look again: the tables are
// loaded anew only when they moved (keepOrLoadWeightingTables), and the standard is evaluated
// anew only when the tables or the standard did.
class ColourObjective {
public:
    ColourObjective(int16_t illuminant, const Curve& standard) : illuminant_(illuminant), standard_(standard) {}
    void forget() { recheck_ = true; }
    // Writes `difference` only when both curves are present and evaluated.
    void difference(const Curve& curve, float& difference);

private:
    void evaluateStandard();
    int16_t illuminant_;
    const Curve& standard_;
    bool ready_ = false, recheck_ = false, standardOk_ = false;
    uint64_t generation_ = 0;  // TableGeneration the standard was evaluated under
    Curve evaluatedStandard_;  // the standard as evaluated
    float standardL_ = 0, standardA_ = 0, standardB_ = 0;
};

// The staged search on prepared rows, shared by the solver and the addition-mode prediction.
// Rows: unit K/S curves and level concentrations of the usable entries; the target is a
// normalised K/S curve with its factor w and the sum of the curve before normalising.
struct StagedSearch {
    StagedSearch() = default;
    StagedSearch(const StagedSearch&) = delete;  // its kept mixtures point into its own buffers
    StagedSearch& operator=(const StagedSearch&) = delete;

    int count = 0;
    int entryOf[kernel::MaxRows] = {};    // the dye-set entry (recipe row) 1..9 of each row
    float level[kernel::MaxRows] = {};
    alignas(64) Curve unit[kernel::MaxRows];  // each curve on its own two cache lines
    float amount[kernel::MaxRows] = {};
    Curve target;  // normalised target
    float w = 0, targetSum = 0;
    // The substrate's K/S: the colour stage judges the dyes' mixture on it (0: no substrate).
    Curve substrate;

    Curve mixtureKs;  // the mixture of the amounts last evaluated
    float mixtureSum = 0;
    kernel::MixRows rows;  // the rows mixCurrent hands the kernel, filled afresh at every call

    // Stages 1 and 2 (shape); false when the user stopped the search.
    bool shapeStages();
    // Stage 3 on the colour difference that `objective` measures, starting from
    // `colourDifference`; false when stopped.
    bool colourStage(ColourObjective& objective, float& colourDifference);
    // The mixture of the current amounts into mixtureKs.
    void mixCurrent();

private:
    // A trial's mixture with row r moved (see mixtureReuse): the partial mixtures of rows
    // 0..r-1 are those of the kept amounts, rows r.. are added afresh. Sets mixtureSum only
    // with `sum` (stage 1 steers by it; the later stages form it once, at their end).
    const float* mixMoved(int r, bool sum);
    void keepTrial(int r);  // the trial's partial mixtures become the kept ones
    void startTrials();     // amounts may have changed outside the trials
    float perUnit_[kernel::MaxRows] = {};  // amount / level, as mixCurrent forms it
    // Element j + 1: rows 0..j mixed (element 0 nothing); each row owns two buffers and a
    // trial writes the one its kept partial mixture does not use.
    const float* kept_[kernel::MaxRows + 1] = {};
    const float* trial_[kernel::MaxRows + 1] = {};
    alignas(64) float buffers_[kernel::MaxRows][2][kernel::Points + 1] = {};
    int keptRows_ = 0;  // rows whose kept partial mixtures hold the kept amounts
    const float* last_ = nullptr;
    SearchCounts* counts_ = nullptr;  // the engine's counts, taken when the trials start
};

// SolveNamedDyeSet for a search that already holds the running flag.
void solveNamedDyeSetUnguarded(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag);
// The same with entry d looked up in `materials`[d] (below 1: CurrentMaterial): a recipe whose
// rows come from several materials is solved with each row's own dye data.
void solveNamedDyeSetUnguarded(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag,
                               const RowMaterials& materials);

// The shape stages alone, for a search that holds the running flag and ranks by the shape
// difference: no colour stage and no D65 difference of the result. Inside a ShapeSolveSeries
// the D65 evaluation of the last solve is made once, when the series ends, leaving the colour
// state (illuminant, tables, white point) as a solve with the flag would; outside one it is
// made at once.
void solveNamedDyeSetShape(KsCurve& normalisedStandard, KsCurve& mixture, float& difference);

// A run of shape solves (a ranking, an AUTO run): see solveNamedDyeSetShape.
class ShapeSolveSeries {
public:
    ShapeSolveSeries();
    ~ShapeSolveSeries();
    ShapeSolveSeries(const ShapeSolveSeries&) = delete;
    ShapeSolveSeries& operator=(const ShapeSolveSeries&) = delete;

private:
    bool outer_;  // a series is already open: that one evaluates
};

// The dyes the solves looked up (the level chosen for the standard, its K/S, what the lookup
// leaves in the header and level buffers and ChosenLevels(0)), kept while a lookup would
// answer the same: the dye-file generation, the data root, the material and the standard
// unchanged. Every solve first has the kept dye files looked at for another program's
// changes, as a lookup does. A dye not found, or without a level, is looked up every time.
// Off (or with the dye files not kept): every solve looks its dyes up afresh, the path the
// tests compare with.
struct SolverDyeKeep {
    bool enabled = true;
    int64_t lookups = 0;  // lookups made in the files (a count the tests read)
};
SolverDyeKeep& solverDyeKeep();

}  // namespace detail

}  // namespace tinctor::engine
