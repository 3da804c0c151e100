#include "engine/recipes/colour_difference_correction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <limits>
#include <string>

#include "colour/colorimetry.h"
#include "colour/three_dye_solve.h"
#include "engine/recipes/combination_enumerator.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/absorption_multiplier.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/recipes/triad_walk.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

ColourDifferenceCorrection& colourDifferenceCorrection() {
    static ColourDifferenceCorrection state;
    return state;
}

namespace {

using triad_walk::NoImprovement;

// The flag byte itself: only the byte "1" decodes to the text "1" (it is no trail byte of a
// double-byte character), and no text decoding runs inside the search.
bool rowLeftAlone(const WorkingState& s, int row) {
    return row >= 1 && row <= 9 && s.RowFlags.bytes()[static_cast<std::size_t>(row - 1)] == '1';
}

using triad_walk::slotOf;

class CorrectionSearch {
public:
    CorrectionSearch(WorkingState& s, bool colourMode)
        : s_(s), colourMode_(colourMode), counts_(searchControl().LastCounts) {
        for (int r = 1; r <= 9; ++r) {
            level_[r] = s.RecipeLevelConcentrations[r];
            unit_[r] = s.UnitKsMatrix.data() + 31 * r;
            if (level_[r] > 0.0f) {
                stageOf_[r] = usableCount_;
                usable_[usableCount_++] = r;
            }
        }
        reuse_ = mixtureReuse().enabled;
        takeRecipe();
    }

    float E = 0.0f;
    float correction[10] = {};

    // Sets row r's correction, and its amount per unit of its level that every trial mixes.
    void set(int r, float value) {
        correction[r] = value;
        if (level_[r] > 0.0f) perUnit_[r] = value / level_[r];
    }

    // The objective of the current corrections, mixed afresh; leaves BestMixtureKs (and, in
    // mode 1, MixtureKs and CompareVector). A mixture that cannot be evaluated in colour never
    // counts as an improvement.
    float evaluate() {
        kernel::MixRows rows;
        for (int j = 0; j < usableCount_; ++j) {
            const int m = usable_[j];
            if (correction[m] != 0.0f) {
                rows.perUnit[rows.count] = perUnit_[m];
                rows.unit[rows.count++] = unit_[m];
            }
        }
        // Mixed into a local curve, which no row's curve can overlap, then stored.
        float mixed[kernel::Points + 1];
        kernel::mixture(s_.BatchKs.data(), rows, mixed);
        counts_.rowAdditions += rows.count;
        return objectiveOf(mixed);
    }

    // Window events may change the illuminant, the tables, the standard, the dyed sample or
    // the unit curves: after events were let through, the next colour evaluation looks whether
    // the tables or the standard moved, and the next trial mixes every row afresh. Before
    // them, CompareVector is filled for the last trial, as a search that fills it at every
    // trial leaves it. The window code sees
    // the mixture of the last trial in BestMixtureKs, as every trial leaves it.
    bool pump() {
        if (last_) std::memcpy(s_.BestMixtureKs.data() + 1, last_ + 1, sizeof(float) * kernel::Points);
        last_ = nullptr;
        keptStages_ = 0;
        fillOwedComparison();
        if (searchControl().PumpEvents) standard_.recheck();
        const bool stop = pumpAndTestStop();
        takeRecipe();
        return stop;
    }

    // The walker's moves (engine/triad_walk.h): a step down only while the corrected amount
    // stays at or above nothing.
    float amount(int r) const { return correction[r]; }
    bool stepDown(int r, float before, float step) {
        if (!removable(r, before - step)) return false;
        set(r, before - step);
        return true;
    }
    bool stepPair(const int rows[2], const float before[2], const int direction[2], float step) {
        const float va = before[0] + static_cast<float>(direction[0]) * step,
                    vb = before[1] + static_cast<float>(direction[1]) * step;
        if (!removable(rows[0], va) || !removable(rows[1], vb)) return false;
        set(rows[0], va);
        set(rows[1], vb);
        return true;
    }

    // A trial: the rows already moved; kept when the objective falls, else put back.
    bool trial(const int* rows, const float* before, int n) {
        float objective;
        int first = keptStages_;  // the partial mixtures kept for the kept corrections
        if (reuse_) {
            for (int j = 0; j < n; ++j)
                if (level_[rows[j]] > 0.0f) first = std::min(first, stageOf_[rows[j]]);
            objective = objectiveOf(mixFrom(first));
        } else {
            objective = evaluate();
        }
        if (objective < E) {
            E = objective;
            if (reuse_) {
                // The partial mixtures of this trial become those of the kept corrections.
                for (int j = first; j < usableCount_; ++j) kept_[j + 1] = trial_[j + 1];
                keptStages_ = usableCount_;
            }
            return true;
        }
        for (int j = 0; j < n; ++j) set(rows[j], before[j]);
        return false;
    }

private:
    bool removable(int r, float value) const { return value >= -recipe_[r]; }
    // The recipe amounts a step down may take away, as they stand: nothing but window events
    // changes them while the search runs.
    void takeRecipe() {
        for (int r = 1; r <= 9; ++r) recipe_[r] = s_.RecipeConcentrations[r];
    }

    // The mixture of the current corrections in the order evaluate() mixes them: the dyed
    // sample, then the usable rows with a correction in row order. The partial mixtures up to
    // stage `first` (rows the trial left as kept) are the kept ones; the later stages are
    // formed afresh, each into the one of its two buffers that its kept mixture does not use
    // (so a trial put back leaves the kept mixtures whole). Returns the mixture.
    const float* mixFrom(int first) {
        kept_[0] = trial_[0] = s_.BatchKs.data();
        const float* previous = kept_[first];
        for (int j = first; j < usableCount_; ++j) {
            const int r = usable_[j];
            if (correction[r] != 0.0f) {
                float* out = buffers_[j][kept_[j + 1] == buffers_[j][0] ? 1 : 0];
                kernel::addRow(previous, perUnit_[r], unit_[r], out);
                ++counts_.rowAdditions;
                previous = out;
            }
            trial_[j + 1] = previous;
        }
        last_ = previous;
        return previous;
    }

    float objectiveOf(const float* mixed) {
        if (!colourMode_) {
            const float objective = kernel::absDistance(s_.StandardKs.data(), mixed, 4, 28);
            ++counts_.shapeEvaluations;
            if (mixed != last_) {
                std::memcpy(s_.BestMixtureKs.data() + 1, mixed + 1, sizeof(float) * kernel::Points);
                last_ = nullptr;
            }
            return objective;
        }
        std::memcpy(s_.BestMixtureKs.data() + 1, mixed + 1, sizeof(float) * kernel::Points);
        ++counts_.colourEvaluations;
        standard_.prepare(s_.SelectedIlluminant, s_.StandardReflectance);
        predictedReflectance(s_.BestMixtureKs, s_.MixtureKs);
        // Only the difference compared; CompareVector is filled when events or the caller
        // can see it.
        comparisonOwed_ = true;
        return standard_.cmcOf(s_.MixtureKs).value_or(NoImprovement);
    }

public:
    // CompareVector as the last colour trial would have filled it.
    void fillOwedComparison() {
        if (!comparisonOwed_) return;
        comparisonOwed_ = false;
        float chromatic = 0, lightness = 0;
        fillCompareVector(standard_.standard(), evaluateCurve(s_.MixtureKs), chromatic, lightness);
    }

private:
    WorkingState& s_;
    bool colourMode_;
    bool comparisonOwed_ = false;
    bool reuse_ = true;
    TrialStandard standard_;
    SearchCounts& counts_;
    float level_[10] = {}, perUnit_[10] = {}, recipe_[10] = {};
    const float* unit_[10] = {};
    int usable_[9] = {}, usableCount_ = 0;  // the rows with a level, in row order
    int stageOf_[10] = {};                  // the place of a usable row in usable_
    // Partial mixtures: element j + 1 is the dyed sample plus usable rows 0..j (element 0 the
    // dyed sample alone); kept_ for the kept corrections, trial_ for the last trial. Each
    // stage owns two buffers; a trial writes the one its kept mixture does not use.
    const float* kept_[10] = {};
    const float* trial_[10] = {};
    float buffers_[9][2][kernel::Points + 1] = {};
    int keptStages_ = 0;             // how many of the kept stages hold the kept corrections
    const float* last_ = nullptr;    // the last trial's mixture, not yet in BestMixtureKs
};

}  // namespace

bool CorrectRecipeByColourDifference(float& objective, RowAmounts& corrections, float& strengthRatio, int16_t& mode) {
    SearchRun run;
    if (!run.acquired()) return false;
    WorkingState& s = shared();
    BuildKsMatrix();
    for (int r = 1; r <= 9; ++r) corrections[r] = 0.0f;
    int rowOfSlot[10] = {};
    int16_t n = 0;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0.0f) rowOfSlot[++n] = r;

    const int16_t groups = triad_walk::prepareGroups(s, n);
    triad_walk::prepareStandardKs(s);

    strengthRatio = 1.0f;
    float baseDifference = 0.0f;
    if (s.BatchReflectance[3] > 0.0f) {
        ReflectanceToKs(s.BatchReflectance, s.BatchKs);
        // The measured sum counts the dyes only, as the unit K/S of BuildKsMatrix do: with the
        // substrate in it a pale dyeing would read strong when it came out weak.
        // Its K/S ratio over 430-670 nm (engine/recipes/absorption_multiplier.h).
        const double SP = predictedDyeKs(s.RecipeConcentrations, s.RecipeLevelConcentrations, s.UnitKsMatrix,
                                         KsRatioFirstPoint, KsRatioLastPoint);
        if (SP > 0)
            if (const std::optional<float> ratio = ksRatio430to670(SP, s.BatchKs, s.SubstrateKs); ratio && *ratio > 0)
                strengthRatio = *ratio;
        // The base difference is the colour objective's starting point, measured under the
        // same light as every trial; the K/S objective has no use for it.
        if (mode == 1) {
            colour::colorimetry().CurrentIlluminant = s.SelectedIlluminant;
            float Xs = 0, Ys = 0, Zs = 0, Xb = 0, Yb = 0, Zb = 0, chromatic = 0, lightness = 0;
            CompareStandardSample(s.StandardReflectance, s.BatchReflectance, Xs, Ys, Zs, Xb, Yb, Zb, chromatic,
                                  lightness);
            baseDifference = sampleEvaluation().CompareVector[20];
        }
    } else {
        if (mode == 1) mode = 0;
        for (int r = 1; r <= 9; ++r) s.RecipeConcentrations[r] = 0.0f;
    }

    CorrectionSearch search(s, mode == 1);
    search.E = mode == 1 ? baseDifference
                         : kernel::absDistance(s.StandardKs.data(), s.BatchKs.data(), 4, 28);
    triad_walk::walk(s, search, groups, rowOfSlot, n);

    objective = search.evaluate();
    search.fillOwedComparison();
    predictedReflectance(s.BestMixtureKs, s.MixtureKs);
    for (int r = 1; r <= 9; ++r) corrections[r] = search.correction[r];
    return true;
}

void SolveThreeDyesMin(float& value) {
    const WorkingState& s = shared();
    for (int j = 10; j <= 12; ++j)
        if (s.TriadRows[j] < 1 || s.TriadRows[j] > 9) return;
    auto& c = colourDifferenceCorrection();
    float target[3] = {c.RowYellowStrengths[11], c.RowRedStrengths[11], c.RowBlueStrengths[11]};
    for (int a = 1; a <= 9; ++a) {
        if (a == s.TriadRows[10] || a == s.TriadRows[11] || a == s.TriadRows[12]) continue;
        if (!(s.RecipeLevelConcentrations[a] > 0.0f) || !(s.RecipeConcentrations[a] > 0.0f)) continue;
        const float f = s.RecipeConcentrations[a] / s.RecipeLevelConcentrations[a];
        target[0] -= f * c.RowYellowStrengths[a];
        target[1] -= f * c.RowRedStrengths[a];
        target[2] -= f * c.RowBlueStrengths[a];
    }
    auto& solve = colour::threeDyeSolve();
    for (int band = 1; band <= 3; ++band) solve.row(band)[0] = target[band - 1];
    for (int j = 1; j <= 3; ++j) {
        const int r = s.TriadRows[9 + j];
        solve.SolveRow1[j] = c.RowYellowStrengths[r];
        solve.SolveRow2[j] = c.RowRedStrengths[r];
        solve.SolveRow3[j] = c.RowBlueStrengths[r];
        solve.row(j)[10] = s.RecipeLevelConcentrations[r];
    }
    colour::SolveThreeByThree();
    value = std::min({solve.SolveRow1[4], solve.SolveRow2[4], solve.SolveRow3[4]});
}

namespace {

void strengthsOf(const colour::Curve& curve, float& yellow, float& red, float& blue) {
    int16_t set = 0;
    ThreeBandSums(set, curve, yellow, red, blue);
}

}  // namespace

void TryCombinationsForHue(platform::Bounded<int16_t, 0, 33>& groups) {
    WorkingState& s = shared();
    if (!(s.StandardReflectance[3] > 0.0f)) return;
    BuildKsMatrix();
    if (s.UnitKsMatrix[0] < 3.0f) return;
    s.TriadCodes = "???";
    int16_t slots = 9, kmin = 3, kmax = 3, total = 0;
    EnumerateCombinations(slots, kmin, kmax, total);

    auto& c = colourDifferenceCorrection();
    auto& Y = c.RowYellowStrengths;
    auto& R = c.RowRedStrengths;
    auto& B = c.RowBlueStrengths;
    s.WorkStandardKs = colour::Curve{};
    ReflectanceToKs(s.StandardReflectance, s.WorkStandardKs);
    strengthsOf(s.WorkStandardKs, Y[0], R[0], B[0]);

    int candidates[3] = {}, found = 0;
    for (int r = 1; r <= 9; ++r) {
        if (s.RecipeDyeNames[r].empty()) {
            s.RecipeConcentrations[r] = 0.0f;
            s.TriadRows[r] = -9;
            Y[r] = R[r] = B[r] = 0.0f;
            continue;
        }
        colour::Curve unit;
        for (int i = 1; i <= 31; ++i) unit[i] = s.UnitKsMatrix[31 * r + i];
        strengthsOf(unit, Y[r], R[r], B[r]);
        if (s.RecipeConcentrations[r] == 0.0f && !rowLeftAlone(s, r) && found < 3) candidates[found++] = r;
    }

    if (s.BatchReflectance[3] > 0.0f) {
        s.WorkBatchKs = colour::Curve{};
        ReflectanceToKs(s.BatchReflectance, s.WorkBatchKs);
        strengthsOf(s.WorkBatchKs, Y[10], R[10], B[10]);
        for (int i = 1; i <= 31; ++i) s.MixtureKs[i] = 0.0f;
        for (int r = 1; r <= 9; ++r)
            if (s.RecipeLevelConcentrations[r] > 0.0f && s.RecipeConcentrations[r] > 0.0f)
                for (int i = 1; i <= 31; ++i)
                    s.MixtureKs[i] += s.RecipeConcentrations[r] / s.RecipeLevelConcentrations[r] *
                                      s.UnitKsMatrix[31 * r + i];
        float P[3];
        strengthsOf(s.MixtureKs, P[0], P[1], P[2]);
        groups.fill(0);
        // A band without predicted or measured strength gives no ratio: nothing can be ranked.
        if (!(P[0] > 0.0f) || !(P[1] > 0.0f) || !(P[2] > 0.0f) || !(Y[10] > 0.0f) || !(R[10] > 0.0f) || !(B[10] > 0.0f)) return;
        Y[12] = Y[10] / P[0], R[12] = R[10] / P[1], B[12] = B[10] / P[2];
        Y[11] = Y[0] / Y[12], R[11] = R[0] / R[12], B[11] = B[0] / B[12];

        constexpr float Unscored = -999999.0f;
        float score[85];
        for (int g = 1; g <= total && g <= 84; ++g) {
            score[g] = Unscored;
            int rows[3];
            bool usable = true;
            for (int j = 0; j < 3; ++j) {
                rows[j] = slotOf(s.TriadCodes, g, j);
                usable = usable && rows[j] >= 1 && rows[j] <= 9 && s.RecipeLevelConcentrations[rows[j]] > 0.0f;
            }
            if (!usable) continue;
            for (int j = 0; j < 3; ++j) s.TriadRows[10 + j] = static_cast<int16_t>(rows[j]);
            SolveThreeDyesMin(score[g]);
        }
        int16_t listed = 0;
        while (listed < 33) {
            int best = 0;
            for (int g = 1; g <= total && g <= 84; ++g)
                if (score[g] > Unscored && (best == 0 || score[g] > score[best])) best = g;
            if (best == 0) break;
            groups[++listed] = static_cast<int16_t>(best);
            score[best] = Unscored;
        }
        groups[0] = listed;
        return;
    }

    Y[11] = Y[0], R[11] = R[0], B[11] = B[0];
    if (found < 3) {
        found = 0;
        for (int r = 1; r <= 9 && found < 3; ++r)
            if (!rowLeftAlone(s, r)) candidates[found++] = r;
    }
    if (found < 3) return;
    for (int j = 0; j < 3; ++j) s.TriadRows[10 + j] = static_cast<int16_t>(candidates[j]);
    float value = 0.0f;
    SolveThreeDyesMin(value);
}

}  // namespace tinctor::engine
