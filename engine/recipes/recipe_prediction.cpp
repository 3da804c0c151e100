/*
 * Fits the amounts of up to nine recipe dyes so that their mixed K/S curve follows a standard.
 * PredictRecipe prepares the standard's K/S, sum and normalising factor in the shared state, then
 * takes one of three paths: a step search of additions to a dyed sample, a fit of the free rows in
 * addition mode, or the named dye-set solver. In the step search one evaluation settles each
 * trial, keeping it or putting the amounts back. A separate function turns two recipes into bath
 * additions.
 */
#include "engine/recipes/recipe_prediction.h"

#include <algorithm>
#include <cstring>

#include "engine/dyes/ks_model.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

constexpr int MaxPassesPerPhase = 51;
constexpr int MaxExtraSweeps = 50;
// Halved from 0.02, the step is about 0.00000061 after 15 halvings and 0.00000031 after 16, so an
// unstopped search sweeps 16 step sizes.
constexpr float FinalStep = 0.0000005f;

// The step search with a dyed sample. Rows are 1..9; amounts are the amounts to add.
class DyedSampleSearch {
public:
    explicit DyedSampleSearch(WorkingState& s) : s_(s), counts_(searchControl().LastCounts) {
        for (int d = 1; d <= 9; ++d) {
            level_[d] = s.RecipeLevelConcentrations[d];
            // The level is the divisor in evaluate(), so a row without a positive level is kept
            // out of all moves and mixtures.
            usable_[d] = level_[d] > 0.0f;
            fixed_[d] = s.FixedDyeFlags[d] == 1;
            unit_[d] = s.UnitKsMatrix.data() + 31 * d;  // points 1..31 at unit_[d][1..31]
        }
    }

    // Runs the search; false when the user stopped it (the amounts found so far are kept).
    bool run(float standardSum) {
        standardSum_ = standardSum;
        float factor = 0.0f;
        NormaliseCurve(s_.StandardKs, s_.NormalizedStandardKs, factor);
        factor = 0.0f;
        NormaliseCurve(s_.BatchKs, s_.NormalizedCompareKs, factor);
        // Additions must beat the distance of the dyed sample itself, so they are kept only if
        // they bring the shape closer than adding nothing.
        E_ = kernel::shapeDistance(s_.NormalizedStandardKs.data(), s_.NormalizedCompareKs.data());
        evaluate();  // the dyed sample alone: sets the mixture and its sum, never accepted

        float step = 0.02f;
        int extraSweeps = 0;
        do {
            if (!sweep(step)) return false;
            // After a sweep passFlag_ speaks for the quadruple phase alone. It is true only if
            // that phase used all 51 passes and the last still gained; the same step is then swept
            // again, up to 51 times.
            if (passFlag_ && extraSweeps <= MaxExtraSweeps) {
                ++extraSweeps;
            } else {
                step /= 2.0f;
                if (pumpAndTestStop()) return false;
                extraSweeps = 0;
                passFlag_ = false;
            }
            if (pumpAndTestStop()) return false;
        } while (step > FinalStep);
        return true;
    }

    float amount(int d) const { return amount_[d]; }

private:
    // One trial: the current amounts (already moved) evaluated, kept when the shape distance
    // to the standard falls, otherwise all nine put back.
    void evaluate() {
        kernel::MixRows rows;
        for (int d = 1; d <= 9; ++d) {
            // A fixed row is forced back to 0 here, so a group move that includes one changes just
            // the other rows.
            if (amount_[d] < 0.0f || fixed_[d]) amount_[d] = 0.0f;
            if (usable_[d] && amount_[d] > 0.0f) {
                // An amount of 0.5 on a row with level 2 enters the mixture with the factor 0.25.
                rows.perUnit[rows.count] = amount_[d] / level_[d];
                rows.unit[rows.count++] = unit_[d];
            }
        }
        // This sum stays that of the last trial even when the trial is rejected; sweep() reads it
        // to choose directions.
        mixtureSum_ = kernel::mixture(s_.BatchKs.data(), rows, s_.MixtureKs.data());
        counts_.rowAdditions += rows.count;
        trialFlag_ = false;
        float factor = 0.0f;
        NormaliseCurve(s_.MixtureKs, s_.NormalizedCompareKs, factor);
        ++counts_.shapeEvaluations;
        const float D = kernel::shapeDistance(s_.NormalizedStandardKs.data(), s_.NormalizedCompareKs.data());
        // An equal distance is rejected, so moves without effect, such as lowering a row already
        // at 0, cannot keep a phase running.
        if (D < E_) {
            E_ = D;
            passFlag_ = trialFlag_ = true;
            s_.BestMixtureKs = s_.MixtureKs;
        } else {
            std::memcpy(amount_, saved_, sizeof amount_);
        }
        // From here both arrays hold the last accepted amounts, so a stop between passes never
        // leaves a half-tried move.
        std::memcpy(saved_, amount_, sizeof amount_);
    }

    // Moves rows first.. by the signs given, each by `step` from its own amount, and evaluates.
    template <std::size_t N>
    bool move(int first, const int (&signs)[N], float step) {
        for (std::size_t j = 0; j < N; ++j) amount_[first + static_cast<int>(j)] += static_cast<float>(signs[j]) * step;
        evaluate();
        return trialFlag_;
    }

    // An unusable row breaks the chain: with rows 1, 2 and 4 in use, pair 1-2 is tried but no
    // group reaching across row 3.
    bool allUsable(int first, int n) const {
        for (int d = first; d < first + n; ++d)
            if (!usable_[d]) return false;
        return true;
    }

    // Passes of one phase until a pass accepts nothing or 51 have run; false when stopped.
    template <class Pass>
    bool phase(Pass pass) {
        int passes = 0;
        do {
            passFlag_ = false;
            pass();
            ++passes;
            if (pumpAndTestStop()) return false;
        } while (passFlag_ && passes < MaxPassesPerPhase);
        return true;
    }

    bool sweep(float s) {
        static constexpr int pairs[4][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
        static constexpr int triples[8][3] = {{1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, -1},
                                              {-1, 1, 1}, {1, -1, -1}, {1, 1, 1},  {-1, -1, -1}};
        // Read two at a time: the second of a couple is tried only if the first is rejected, so
        // the order of entries matters.
        static constexpr int quadruples[12][4] = {{1, 1, 1, -1},  {-1, 1, 1, 1},   {1, 1, -1, 1},  {-1, -1, 1, -1},
                                                  {1, -1, 1, 1},  {-1, 1, -1, -1}, {1, 1, -1, -1}, {-1, -1, 1, 1},
                                                  {1, -1, -1, 1}, {-1, 1, 1, -1},  {1, -1, -1, -1}, {-1, -1, -1, 1}};
        static constexpr int up[1] = {1}, down[1] = {-1};
        return phase([&] {
                   for (int i = 1; i <= 9; ++i) {
                       if (!usable_[i]) continue;
                       // Lowering is tried only when the last mixture is at least as strong as the
                       // standard, and, since passFlag_ covers the whole pass, only until the
                       // first gain of that pass.
                       if (mixtureSum_ >= standardSum_) {
                           move(i, up, s);
                           if (!passFlag_) move(i, down, s);
                       } else {
                           move(i, up, s);
                       }
                   }
               }) &&
               phase([&] {
                   // The step is shared among the rows: at 0.02 a pair moves by 0.01 each and a
                   // quadruple by 0.005 each.
                   for (int i = 1; i <= 8; ++i)
                       if (allUsable(i, 2))
                           for (const auto& signs : pairs) move(i, signs, s / 2.0f);
               }) &&
               phase([&] {
                   for (int i = 1; i <= 7; ++i)
                       if (allUsable(i, 3))
                           for (const auto& signs : triples) move(i, signs, s / 3.0f);
               }) &&
               phase([&] {
                   for (int i = 1; i <= 6; ++i)
                       if (allUsable(i, 4))
                           for (int t = 0; t < 12; t += 2)
                               if (!move(i, quadruples[t], s / 4.0f)) move(i, quadruples[t + 1], s / 4.0f);
               });
    }

    WorkingState& s_;
    SearchCounts& counts_;
    float amount_[10] = {}, saved_[10] = {}, level_[10] = {};
    bool usable_[10] = {}, fixed_[10] = {};
    const float* unit_[10] = {};
    float E_ = 0.0f, mixtureSum_ = 0.0f, standardSum_ = 0.0f;
    bool passFlag_ = false, trialFlag_ = false;
};

bool anyFixedRow(const WorkingState& s) {
    for (int d = 1; d <= 9; ++d)
        if (s.FixedDyeFlags[d] == 1) return true;
    return false;
}

// Addition mode with fixed rows: the rows not fixed are fitted by the solver's shape stages to
// the reduced target in StandardKs (already normalised into NormalizedStandardKs with factor
// w); the fixed rows get 0.
void fitReducedTarget(WorkingState& s, float w, float standardSum) {
    detail::StagedSearch search;
    search.w = w;
    search.targetSum = standardSum;
    for (int i = 1; i <= 31; ++i) search.target[i] = s.NormalizedStandardKs[i];
    for (int d = 1; d <= 9; ++d) {
        if (s.FixedDyeFlags[d] == 1 || !(s.RecipeLevelConcentrations[d] > 0.0f)) continue;
        // Free rows are packed into consecutive entries and entryOf leads back: if only rows 2 and
        // 5 take part, they become entries 0 and 1.
        const int r = search.count++;
        search.entryOf[r] = d;
        search.level[r] = s.RecipeLevelConcentrations[d];
        for (int i = 1; i <= 31; ++i) search.unit[r][i] = s.UnitKsMatrix[31 * d + i];
    }
    search.shapeStages();
    for (int r = 0; r < search.count; ++r) s.RecipeConcentrations[search.entryOf[r]] = search.amount[r];
    search.mixCurrent();
    // The standard's factor is used rather than one of the mixture's own, so a difference in
    // strength stays visible.
    for (int i = 1; i <= 31; ++i) s.NormalizedCompareKs[i] = w * search.mixtureKs[i];
}

}  // namespace

bool PredictRecipe() {
    RowMaterials materials;  // every row: CurrentMaterial
    for (int d = 1; d <= 9; ++d) materials[d] = 0;
    return PredictRecipe(materials);
}

bool PredictRecipe(const RowMaterials& rowMaterials) {
    SearchRun run;
    if (!run.acquired()) return false;
    WorkingState& s = shared();
    for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = 0.0f;
    const bool dyedSample = s.BatchReflectance[3] > 0.0f;
    if (s.AdditionMode == 0) {
        ReflectanceToKs(s.StandardReflectance, s.StandardKs);
        // Without a dyed sample the substrate's share is taken off, leaving what the dyes must
        // supply. With one it stays in, as BatchKs is converted without subtracting it either.
        if (s.BatchReflectance[3] == 0.0f)
            for (int i = 1; i <= 31; ++i) s.StandardKs[i] -= s.SubstrateKs[i];
    }
    float standardSum = 0.0f;
    for (int i = 1; i <= 31; ++i) {
        s.UnitKsMatrix[310 + i] = s.StandardKs[i];
        standardSum += s.StandardKs[i];
    }
    float w = 0.0f;
    NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, w);
    s.NormalizedStandardKs[0] = w;

    if (dyedSample && s.AdditionMode == 0) {
        ReflectanceToKs(s.BatchReflectance, s.BatchKs);
        // The strength ratio is taken only where the standard has K/S to compare with.
        float f = 1.0f;
        // If the standard has 2 where the sample has 3, and no ratio is larger, f is 1.5. One
        // factor for all points keeps the standard's shape.
        for (int i = 1; i <= 31; ++i)
            if (s.StandardKs[i] > 0.0f && s.StandardKs[i] < s.BatchKs[i]) f = std::max(f, s.BatchKs[i] / s.StandardKs[i]);
        for (int i = 1; i <= 31; ++i) s.StandardKs[i] *= f;
    } else {
        // Addition mode also clears BatchKs, even with a dyed sample stored, so the test on
        // BatchKs below cannot select the step search.
        for (int i = 1; i <= 31; ++i) s.BatchKs[i] = s.NormalizedCompareKs[i] = 0.0f;
    }
    for (int i = 1; i <= 31; ++i) s.MixtureKs[i] = w * s.BatchKs[i];

    if (s.BatchKs[3] > 0.0f) {
        DyedSampleSearch search(s);
        // The result is ignored: a stopped search still delivers its last accepted amounts, and
        // the call counts as successful.
        search.run(standardSum);
        for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = search.amount(d);
        return true;
    }
    if (s.AdditionMode == 1 && anyFixedRow(s)) {
        fitReducedTarget(s, w, standardSum);
        return true;
    }
    for (int d = 1; d <= 9; ++d) s.DyeSetNames[d] = s.RecipeDyeNames[d];
    Curve normalisedStandard, mixture;
    float difference = 0.0f, flag = ColourStageRequest;
    detail::solveNamedDyeSetUnguarded(normalisedStandard, mixture, difference, flag, rowMaterials);
    for (int i = 1; i <= 31; ++i) {
        s.NormalizedStandardKs[i] = normalisedStandard[i];
        s.NormalizedCompareKs[i] = mixture[i];
    }
    return true;
}

void AdditionsFromRecipes(const platform::Bounded<float, 1, 9>& a, platform::Bounded<float, 1, 9>& b, float& p) {
    p = 1.0f;
    // p must be final before the next loop overwrites the used amounts. With new amounts 2 and 1
    // and used amounts 3 and 1, p is 1.5 and the additions are 0 and 0.5.
    for (int i = 1; i <= 9; ++i)
        if (a[i] > 0.0f && b[i] > 0.0f && b[i] > a[i] && b[i] / a[i] > p) p = b[i] / a[i];
    for (int i = 1; i <= 9; ++i)
        if (a[i] > 0.0f && b[i] > 0.0f) b[i] = a[i] * p - b[i];
}

}  // namespace tinctor::engine
