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
constexpr int MaxCyclesPerEntry = 1'000'000;

// ΔE*ab under one illuminant against a fixed standard, with the tables and the standard's
// coordinates kept between trials. forget() makes the next call load the tables and evaluate
// the standard again (after window events, which may have changed either).
class ColourObjective {
public:
    ColourObjective(int16_t illuminant, const Curve& standard) : illuminant_(illuminant), standard_(standard) {}
    void forget() { ready_ = false; }
    // Writes `difference` only when both curves are present and evaluated.
    void difference(const Curve& curve, float& difference) {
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

private:
    int16_t illuminant_;
    const Curve& standard_;
    bool ready_ = false, standardOk_ = false;
    colour::ColourCoordinates standardLab_;
};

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
    ColourObjective(illuminant, curve1).difference(curve2, difference);
}

namespace detail {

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

bool StagedSearch::colourStage(const Curve& standard, float& colourDifference) {
    SearchCounts& counts = searchControl().LastCounts;
    ColourObjective objective(colour::IlluminantD65, standard);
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
        objective.forget();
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
    Curve standardKs;
    ReflectanceToKs(s.StandardReflectance, standardKs);
    for (int i = 1; i <= 31; ++i) search.targetSum += standardKs[i];
    NormaliseCurve(standardKs, search.target, search.w);

    for (int d = 1; d <= 9; ++d) {
        const std::string& name = s.DyeSetNames[d];
        if (name.empty()) continue;
        int16_t material = s.CurrentMaterial;
        Curve levelCurve;
        float concentration = 0.0f;
        FindDyeLevel(material, name, s.StandardReflectance, levelCurve, concentration, 0);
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
        CurveColourDifference(colour::IlluminantD65, s.StandardReflectance, predicted, colourDifference);
        flag = colourDifference;
        if (colourStage) search.colourStage(s.StandardReflectance, colourDifference);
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
    CurveColourDifference(colour::IlluminantD65, s.StandardReflectance, predicted, flag);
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
