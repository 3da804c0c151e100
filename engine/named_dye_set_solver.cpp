#include "engine/named_dye_set_solver.h"

#include <algorithm>
#include <cmath>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/dye_level_lookup.h"
#include "engine/ks_model.h"
#include "engine/search_control.h"
#include "engine/working_state.h"

namespace tinctor::engine {

using colour::colorimetry;

namespace {

constexpr float NotReached = 999999.0f;
// Passes with one step before it is halved anyway; cycles of one entry within one pass.
constexpr int MaxPassesPerStep = 120;
constexpr int MaxCyclesPerEntry = MaxRepeatsPerWalk;

// The halving rule after every pass: a pass whose last evaluation was not accepted, or the
// 121st pass with one step, halves the step.
void afterPass(float& step, int& passes, bool lastAccepted) {
    ++passes;
    if (!lastAccepted || passes > MaxPassesPerStep) {
        step /= 2.0f;
        passes = 0;
    }
}

}  // namespace

void predictedReflectance(const KsCurve& ks, Curve& reflectance) {
    reflectance[0] = 0.0f;
    for (int i = 1; i <= 31; ++i) reflectance[i] = 100.0f;
    colour::KsToReflectance(ks, reflectance);
}

void CurveColourDifference(int16_t illuminant, const Curve& curve1, const Curve& curve2, float& difference) {
    detail::ColourObjective(illuminant, curve1).difference(curve2, difference);
}

namespace detail {

void ColourObjective::difference(const Curve& curve, float& difference) {
    if (!colour::isPresent(standard_) || !colour::isPresent(curve)) return;
    if (!ready_) {
        colorimetry().CurrentIlluminant = illuminant_;
        colour::loadWeightingTables();
        standardOk_ = colour::ReflectanceToLab(standard_, standardLab_);
        ready_ = true;
    }
    colour::ColourCoordinates lab;
    if (!standardOk_ || !colour::ReflectanceToLab(curve, lab)) return;
    const colour::ColourCoordinates& s = standardLab_;
    float dL, da, db, C1, C2, h1, h2, dC, dH;
    colour::LabDifference(s.L, s.a, s.b, lab.L, lab.a, lab.b, dL, da, db, C1, C2, h1, h2, dC, dH, difference);
}

void StagedSearch::mixCurrent() {
    kernel::MixRows rows;
    rows.count = count;
    for (int r = 0; r < count; ++r) {
        rows.perUnit[r] = amount[r] / level[r];
        rows.unit[r] = unit[r].data();
    }
    mixtureSum = kernel::mixture(nullptr, rows, mixtureKs.data());
}

bool StagedSearch::shapeStages() {
    SearchCounts& counts = searchControl().LastCounts;
    float E = NotReached, step = 0.2f;
    int passes = 0;
    bool accepted = false;
    // A trial: row r set to `value`, kept when the shape distance falls.
    auto trial = [&](int r, float value) {
        const float before = amount[r], sumBefore = mixtureSum;
        amount[r] = value;
        mixCurrent();
        ++counts.shapeEvaluations;
        const float D = kernel::scaledDistance(target.data(), w, mixtureKs.data());
        accepted = D < E;
        if (accepted) {
            E = D;
        } else {
            amount[r] = before;
            mixtureSum = sumBefore;
        }
        return accepted;
    };
    auto down = [&](int r) { return std::max(amount[r] - step, 0.0f); };

    // Stage 1: each entry moves towards the standard's strength.
    mixtureSum = 0.0f;
    while (step > 0.012f) {
        accepted = false;
        for (int r = 0; r < count; ++r) trial(r, mixtureSum >= targetSum ? down(r) : amount[r] + step);
        afterPass(step, passes, accepted);
    }
    // Stage 2: both directions, each entry for as long as it improves.
    passes = 0;
    while (step > 0.000001f) {
        for (int r = 0; r < count; ++r)
            for (int cycle = 0; cycle < MaxCyclesPerEntry; ++cycle)
                if (!trial(r, amount[r] + step) && !trial(r, down(r))) break;
        afterPass(step, passes, accepted);
        if (pumpAndTestStop()) return false;
    }
    return true;
}

bool StagedSearch::colourStage(ColourObjective& objective, float& colourDifference) {
    SearchCounts& counts = searchControl().LastCounts;
    float step = 0.02f;
    int passes = 0;
    bool accepted = false;
    Curve predicted;
    auto trial = [&](int r, float value) {
        const float before = amount[r];
        amount[r] = value;
        mixCurrent();
        predictedReflectance(mixtureKs, predicted);
        ++counts.colourEvaluations;
        float difference = colourDifference;  // unchanged when it cannot be evaluated
        objective.difference(predicted, difference);
        accepted = difference < colourDifference;
        if (accepted)
            colourDifference = difference;
        else
            amount[r] = before;
        return accepted;
    };
    while (step > 0.000001f) {
        accepted = false;
        for (int r = 0; r < count; ++r)
            if (!trial(r, amount[r] + step)) trial(r, std::max(amount[r] - step, 0.0f));
        afterPass(step, passes, accepted);
        if (pumpAndTestStop()) return false;
        // Window events may have changed the illuminant, the tables or the standard.
        if (searchControl().PumpEvents) objective.forget();
    }
    return true;
}

}  // namespace detail

namespace {

void solve(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag) {
    WorkingState& s = shared();
    const bool colourStage = flag == ColourStageRequest;
    if (colourStage) flag = 0.0f;

    detail::StagedSearch search;
    // The D65 difference of the result: loads the tables once for the whole solve (the
    // pump makes it load again after window events).
    detail::ColourObjective objective(colour::IlluminantD65, s.StandardReflectance);
    Curve standardKs;
    ReflectanceToKs(s.StandardReflectance, standardKs);
    for (int i = 1; i <= 31; ++i) search.targetSum += standardKs[i];
    NormaliseCurve(standardKs, search.target, search.w);

    if (s.CurrentMaterial < 1) s.CurrentMaterial = 1;
    const DyeFiles files(s.CurrentMaterial);
    for (int d = 1; d <= 9; ++d) {
        const std::string& name = s.DyeSetNames[d];
        if (name.empty()) continue;
        Curve levelCurve;
        float concentration = 0.0f;
        findDyeLevelIn(files, name, s.StandardReflectance, levelCurve, concentration);
        if (!(concentration > 0.0f)) continue;
        const int r = search.count++;
        search.entryOf[r] = d;
        search.level[r] = concentration;
        Curve levelKs;
        ReflectanceToKs(levelCurve, levelKs);
        for (int i = 1; i <= 31; ++i) search.unit[r][i] = levelKs[i] - s.SubstrateKs[i];
    }

    // Without a standard there is nothing to fit: every amount stays 0.
    if (colour::isPresent(s.StandardReflectance) && search.shapeStages()) {
        search.mixCurrent();
        Curve predicted;
        predictedReflectance(search.mixtureKs, predicted);
        float colourDifference = flag;
        objective.difference(predicted, colourDifference);
        flag = colourDifference;
        if (colourStage) search.colourStage(objective, colourDifference);
    }

    for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = 0.0f;
    for (int r = 0; r < search.count; ++r) s.RecipeConcentrations[search.entryOf[r]] = search.amount[r];
    search.mixCurrent();
    float summed = 0.0f;
    for (int i = 1; i <= 31; ++i) {
        normalisedStandard[i] = search.target[i];
        mixture[i] = search.w * search.mixtureKs[i];
        summed += std::fabs(normalisedStandard[i] - mixture[i]);
    }
    difference = summed / 100.0f;
    Curve predicted;
    predictedReflectance(search.mixtureKs, predicted);
    objective.difference(predicted, flag);
}

}  // namespace

namespace detail {
// The solver without the running guard, for a search that already holds it.
void solveNamedDyeSetUnguarded(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag) {
    solve(normalisedStandard, mixture, difference, flag);
}
}  // namespace detail

bool SolveNamedDyeSet(KsCurve& normalisedStandard, KsCurve& mixture, float& difference, float& flag) {
    SearchRun run;
    if (!run.acquired()) return false;
    solve(normalisedStandard, mixture, difference, flag);
    return true;
}

}  // namespace tinctor::engine
