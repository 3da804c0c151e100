#include "engine/recipes/addition_search.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "colour/colorimetry.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/absorption_multiplier.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/recipes/triad_walk.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

using triad_walk::NoImprovement;

class Search {
public:
    Search(WorkingState& s, bool keepTables) : s_(s), keepTables_(keepTables) {
        for (int r = 1; r <= 9; ++r) {
            level_[r] = s.RecipeLevelConcentrations[r];
            unit_[r] = s.UnitKsMatrix.data() + 31 * r;
        }
    }
    float best = 0;
    float raw[10] = {};

    // The CMC(2:1) of the sample predicted for the current raw additions.
    float evaluate() {
        kernel::MixRows rows;
        for (int r = 1; r <= 9; ++r)
            if (level_[r] > 0.0f && raw[r] != 0.0f) {
                rows.perUnit[rows.count] = raw[r] / level_[r];
                rows.unit[rows.count++] = unit_[r];
            }
        kernel::mixture(s_.BatchKs.data(), rows, s_.BestMixtureKs.data());
        ++searchControl().LastCounts.colourEvaluations;
        searchControl().LastCounts.rowAdditions += rows.count;
        predictedReflectance(s_.BestMixtureKs, s_.MixtureKs);
        colour::colorimetry().CurrentIlluminant = s_.SelectedIlluminant;
        if (!keepTables_) {
            float Xs, Ys, Zs, Xb, Yb, Zb, chromatic = 0, lightness = 0;
            CompareStandardSample(s_.StandardReflectance, s_.MixtureKs, Xs, Ys, Zs, Xb, Yb, Zb, chromatic, lightness);
            return std::isfinite(sampleEvaluation().CompareVector[20]) ? sampleEvaluation().CompareVector[20]
                                                                         : NoImprovement;
        }
        standard_.prepare(s_.SelectedIlluminant, s_.StandardReflectance);
        // Only the difference compared; CompareVector is filled when events or the caller
        // can see it.
        comparisonOwed_ = true;
        return standard_.cmcOf(s_.MixtureKs).value_or(NoImprovement);
    }
    // CompareVector as the last trial would have filled it.
    void fillOwedComparison() {
        if (!comparisonOwed_) return;
        comparisonOwed_ = false;
        float chromatic = 0, lightness = 0;
        fillCompareVector(standard_.standard(), evaluateCurve(s_.MixtureKs), chromatic, lightness);
    }
    bool trial(const int* rows, const float* before, int n) {
        const float value = evaluate();
        if (value < best) {
            best = value;
            return true;
        }
        for (int j = 0; j < n; ++j) raw[rows[j]] = before[j];
        return false;
    }
    // The walker's moves (engine/triad_walk.h). Guard G: a step down only while the final
    // addition stays at or above zero.
    float amount(int r) const { return raw[r]; }
    void set(int r, float value) { raw[r] = value; }
    bool stepDown(int r, float before, float step) {
        if (before - step < 0.0f && std::abs(before - step) > s_.RecipeConcentrations[r]) return false;
        if (minusAllowed(r, step)) raw[r] = before - step;
        return true;
    }
    bool stepPair(const int rows[2], const float before[2], const int direction[2], float step) {
        for (int j = 0; j < 2; ++j)
            if (direction[j] > 0 || minusAllowed(rows[j], step))
                raw[rows[j]] = before[j] + static_cast<float>(direction[j]) * step;
        return true;
    }
    float multiplier = 1.0f;
    const RowAmounts* previous = nullptr;  // the additions made last time, by row

    // Window events may change the illuminant, the tables or the standard: after a pump the
    // next trial looks whether they moved.
    bool pump() {
        fillOwedComparison();
        if (searchControl().PumpEvents) standard_.recheck();
        return pumpAndTestStop();
    }

private:
    bool minusAllowed(int r, float step) const { return multiplier * raw[r] + (*previous)[r] - step >= 0.0f; }

    WorkingState& s_;
    bool keepTables_;
    bool comparisonOwed_ = false;
    TrialStandard standard_;
    float level_[10] = {};
    const float* unit_[10] = {};
};

}  // namespace

bool AdditionSearch(const AdditionRequest& request, AdditionResult& result) {
    WorkingState& s = shared();
    if (!(s.StandardReflectance[3] > 0.0f) || !(s.BatchReflectance[3] > 0.0f)) return false;
    SearchRun run;
    if (!run.acquired()) return false;
    BuildKsMatrix();
    const auto& t = request.previous;
    // The free rows, in row order: a level and no lock.
    int rowOfSlot[10] = {};
    int16_t n = 0;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0.0f && request.locks[r] == 0) rowOfSlot[++n] = r;
    const int16_t groups = triad_walk::prepareGroups(s, n);
    result.groups = groups;

    triad_walk::prepareStandardKs(s);
    // The absorption multiplier, the main window's figure for the same dyeing
    // (engine/recipes/absorption_multiplier.h); a dyed sample without dye K/S leaves it at 1.
    ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    const double Sp = predictedDyeKs(s.RecipeConcentrations, s.RecipeLevelConcentrations, s.UnitKsMatrix);
    const std::optional<float> absorption = Sp > 0 ? absorptionMultiplier(Sp, s.BatchKs, s.SubstrateKs) : std::nullopt;
    const float F = absorption && *absorption > 0 ? *absorption : 1.0f;
    result.multiplier = F;

    Search search(s, request.keepTables);
    // The starting difference, under the light of every trial.
    search.best = search.evaluate();
    search.multiplier = F;
    search.previous = &t;
    triad_walk::walk(s, search, groups, rowOfSlot, n);
    const float last = search.evaluate();
    search.fillOwedComparison();
    result.objective = last == NoImprovement ? 0.0f : last;
    for (int r = 1; r <= 9; ++r) result.additions[r] = F * search.raw[r] + t[r];
    return true;
}

}  // namespace tinctor::engine
