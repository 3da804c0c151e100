#include "engine/recipes/addition_search.h"

#include <cmath>
#include <limits>
#include <string>

#include "colour/colorimetry.h"
#include "engine/recipes/combination_enumerator.h"
#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

constexpr float FirstStep = 0.1f;
constexpr float FinalStep = 0.0000001f;
constexpr float NoImprovement = std::numeric_limits<float>::max();

int slotOf(const std::string& codes, int group, int j) {
    const std::size_t at = static_cast<std::size_t>(6 * (group - 1) + 2 * j);
    if (at + 2 > codes.size()) return 0;
    const char a = codes[at], b = codes[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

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
    // Window events may change the illuminant, the tables or the standard: after a pump the
    // next trial looks whether they moved.
    bool pump() {
        fillOwedComparison();
        if (searchControl().PumpEvents) standard_.recheck();
        return pumpAndTestStop();
    }

private:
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
    int16_t groups = 1;
    if (n > 3) {
        s.TriadCodes = "???";
        int16_t slots = n, kmin = 3, kmax = 3;
        EnumerateCombinations(slots, kmin, kmax, groups);
    } else {
        s.TriadCodes = "010203";
    }
    result.groups = groups;

    for (int i = 1; i <= 31; ++i) s.BatchKs[i] = s.NormalizedCompareKs[i] = s.MixtureKs[i] = 0.0f;
    ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    float w = 0.0f;
    NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, w);
    // The absorption multiplier over all 31 points; a dyed sample without K/S leaves it at 1.
    ReflectanceToKs(s.BatchReflectance, s.BatchKs);
    float Sb = 0.0f, Sp = 0.0f;
    for (int i = 1; i <= 31; ++i) Sb += s.BatchKs[i];
    for (int r = 1; r <= 9; ++r) {
        if (!(s.RecipeLevelConcentrations[r] > 0.0f) || !(s.RecipeConcentrations[r] > 0.0f)) continue;
        float unitSum = 0.0f;
        for (int i = 1; i <= 31; ++i) unitSum += s.UnitKsMatrix[31 * r + i];
        Sp += s.RecipeConcentrations[r] / s.RecipeLevelConcentrations[r] * unitSum;
    }
    const float F = Sp > 0.0f && Sb > 0.0f && std::isfinite(Sp / Sb) ? Sp / Sb : 1.0f;
    result.multiplier = F;

    Search search(s, request.keepTables);
    // The starting difference, under the light of every trial.
    search.best = search.evaluate();
    float step = FirstStep;
    // Guard G: a minus step only while the final addition stays at or above zero.
    auto minusAllowed = [&](int r) { return F * search.raw[r] + t[r] - step >= 0.0f; };
    auto singleMoves = [&](int r) {
        bool any = false;
        for (int k = 0; k < MaxRepeatsPerWalk; ++k) {
            const float before = search.raw[r];
            search.raw[r] = before + step;
            if (!search.trial(&r, &before, 1)) break;
            any = true;
        }
        for (int k = 0; k < MaxRepeatsPerWalk; ++k) {
            const float before = search.raw[r];
            if (before - step < 0.0f && std::abs(before - step) > s.RecipeConcentrations[r]) break;
            if (minusAllowed(r)) search.raw[r] = before - step;
            if (!search.trial(&r, &before, 1)) break;
            any = true;
        }
        return any;
    };
    auto pairMoves = [&](int x, int y) {
        static constexpr int directions[4][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
        bool any = false;
        const int rows[2] = {x, y};
        for (const auto& d : directions)
            for (int k = 0; k < MaxRepeatsPerWalk; ++k) {
                const float before[2] = {search.raw[x], search.raw[y]};
                if (d[0] > 0 || minusAllowed(x)) search.raw[x] = before[0] + static_cast<float>(d[0]) * step;
                if (d[1] > 0 || minusAllowed(y)) search.raw[y] = before[1] + static_cast<float>(d[1]) * step;
                if (!search.trial(rows, before, 2)) break;
                any = true;
            }
        return any;
    };

    bool stopped = false;
    while (step > FinalStep && !stopped) {
        bool passChanged = false;
        for (int g = 1; g <= groups; ++g) {
            int rows[3], count = 0;
            for (int j = 0; j < 3; ++j) {
                const int slot = slotOf(s.TriadCodes, g, j);
                if (slot < 1 || slot > n) continue;
                const int r = rowOfSlot[slot];
                if (s.RowFlags.bytes()[static_cast<std::size_t>(r - 1)] != '1') rows[count++] = r;
            }
            for (int again = 0; again < MaxRepeatsPerWalk; ++again) {
                bool groupChanged = false;
                for (int j = 0; j < count; ++j) groupChanged |= singleMoves(rows[j]);
                for (int a = 0; a < count; ++a)
                    for (int b = a + 1; b < count; ++b) groupChanged |= pairMoves(rows[a], rows[b]);
                passChanged |= groupChanged;
                if (!groupChanged) break;
            }
        }
        if (!passChanged) step /= 3.0f;
        stopped = search.pump();
    }
    const float last = search.evaluate();
    search.fillOwedComparison();
    result.objective = last == NoImprovement ? 0.0f : last;
    for (int r = 1; r <= 9; ++r) result.additions[r] = F * search.raw[r] + t[r];
    return true;
}

}  // namespace tinctor::engine
