// The correction search and the staged solver keep the partial mixtures of the rows a trial
// leaves unchanged: every output must equal, bit for bit, the search that mixes every row
// afresh at every trial, also when window events let through between passes change the curves
// the correction search mixes.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/state/search_control.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using test::mixedReflectance;
using test::setRecipe;

struct Outcome {
    bool ran = false;
    float objective = 0, ratio = 0;
    int16_t mode = 0;
    RowAmounts corrections;
    colour::Curve best, mixture;
    SearchCounts counts;
};

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Case {
    const char* name;
    std::vector<std::pair<int, double>> standard;  // dyes (0-based) and amounts
    std::vector<std::pair<int, float>> recipe;      // the recipe that was dyed, rows 1.. in order
    std::vector<std::pair<int, double>> dyed;       // what the trial dyeing holds
    int16_t mode;
    const char* flags = "";                         // RowFlags: "1" leaves a row alone
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"three rows, weak", {{0, 1.2}, {1, 0.35}, {2, 0.08}}, {{0, 1.2f}, {1, 0.35f}, {2, 0.08f}},
         {{0, 0.96}, {1, 0.28}, {2, 0.064}}, 0},
        {"three rows, colour", {{0, 1.1}, {1, 0.40}, {2, 0.06}}, {{0, 1.2f}, {1, 0.35f}, {2, 0.08f}},
         {{0, 1.1}, {1, 0.40}, {2, 0.06}}, 1},
        {"four rows, one to remove", {{0, 1.2}, {1, 0.35}, {2, 0.08}},
         {{0, 1.2f}, {1, 0.35f}, {2, 0.08f}, {3, 0.3f}}, {{0, 1.2}, {1, 0.35}, {2, 0.08}, {3, 0.3}}, 0},
        {"five rows, one left alone", {{0, 0.6}, {1, 0.2}, {2, 0.15}, {5, 0.1}},
         {{0, 0.6f}, {1, 0.2f}, {2, 0.15f}, {5, 0.1f}, {8, 0.05f}},
         {{0, 0.5}, {1, 0.12}, {2, 0.13}, {5, 0.1}, {8, 0.05}}, 0, "  1"},
        {"nine rows", {{0, 0.6}, {1, 0.2}, {2, 0.15}, {5, 0.1}, {8, 0.3}},
         {{0, 0.6f}, {1, 0.2f}, {2, 0.15f}, {3, 0.05f}, {4, 0.05f}, {5, 0.1f}, {6, 0.05f}, {7, 0.05f}, {8, 0.3f}},
         {{0, 0.51}, {1, 0.12}, {2, 0.1275}, {5, 0.085}, {8, 0.255}}, 0},
    };
    return all;
}

class MixtureReuseTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        shared().SelectedIlluminant = colour::IlluminantD65;
    }
    void TearDown() override {
        mixtureReuse().enabled = true;
        searchControl().PumpEvents = nullptr;
    }

    // One search on the case's inputs, set afresh, with mixture reuse on or off; `pump` runs
    // at every event pump with its count.
    Outcome run(const Case& c, bool reuse, const std::function<void(int)>& pump = {}) {
        auto& s = shared();
        s.StandardReflectance = mixedReflectance(c.standard);
        s.BatchReflectance = mixedReflectance(c.dyed);
        setRecipe(c.recipe);
        s.RowFlags.setChars(1, 9, "         ");
        s.RowFlags.setChars(1, 9, c.flags);
        int pumps = 0;
        if (pump) searchControl().PumpEvents = [&] { pump(++pumps); };
        mixtureReuse().enabled = reuse;
        Outcome o;
        o.mode = c.mode;
        o.ran = CorrectRecipeByColourDifference(o.objective, o.corrections, o.ratio, o.mode);
        o.best = s.BestMixtureKs;
        o.mixture = s.MixtureKs;
        o.counts = searchControl().LastCounts;
        searchControl().PumpEvents = nullptr;
        return o;
    }

    static void expectSame(const Outcome& a, const Outcome& b, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(a.ran && b.ran);
        EXPECT_EQ(a.mode, b.mode);
        EXPECT_TRUE(sameBits(a.objective, b.objective)) << a.objective << " " << b.objective;
        EXPECT_TRUE(sameBits(a.ratio, b.ratio));
        for (int r = 1; r <= 9; ++r)
            EXPECT_TRUE(sameBits(a.corrections[r], b.corrections[r])) << "row " << r << ": " << a.corrections[r]
                                                                      << " " << b.corrections[r];
        for (int i = 1; i <= 31; ++i) {
            EXPECT_TRUE(sameBits(a.best[i], b.best[i])) << "BestMixtureKs " << i;
            EXPECT_TRUE(sameBits(a.mixture[i], b.mixture[i])) << "MixtureKs " << i;
        }
        EXPECT_EQ(a.counts.shapeEvaluations, b.counts.shapeEvaluations);
        EXPECT_EQ(a.counts.colourEvaluations, b.counts.colourEvaluations);
    }
};

TEST_F(MixtureReuseTest, KeptPartialMixturesGiveTheSearchOfFreshMixtures) {
    for (const Case& c : cases()) {
        const Outcome fresh = run(c, false);
        const Outcome kept = run(c, true);
        expectSame(kept, fresh, c.name);
        EXPECT_GT(kept.counts.shapeEvaluations + kept.counts.colourEvaluations, 100) << c.name;
        // And again: nothing of one search carries into the next.
        expectSame(run(c, true), kept, c.name);
    }
}

TEST_F(MixtureReuseTest, CurvesChangedByWindowEventsAreMixedAfresh) {
    // A handler reached through the pump changes the dyed sample's K/S and a unit curve that
    // the kept partial mixtures were formed from: every later trial must mix the new curves.
    auto& s = shared();
    for (const Case& c : cases()) {
        auto change = [&](int pump) {
            if (pump == 2) s.BatchKs[12] *= 1.05f;
            if (pump == 4) s.UnitKsMatrix[31 * 1 + 20] *= 0.97f;
        };
        const Outcome fresh = run(c, false, change);
        const Outcome kept = run(c, true, change);
        expectSame(kept, fresh, c.name);
    }
}

TEST_F(MixtureReuseTest, NineRowCorrectionReachesTheStandard) {
    // The dyeing took up 85 % of every dye (60 % of one). Nine rows of partly alike dyes do
    // not fix one answer, but the dyed sample plus the corrections must come to the
    // standard's K/S over 430-670 nm, formed here from the mixing model.
    const Case& c = cases().back();
    const Outcome o = run(c, true);
    double before = 0, after = 0;
    for (int i = 4; i <= 28; ++i) {
        const double standard = test::ksOfReflectance(mixedReflectance(c.standard)[i]);
        before += std::fabs(standard - test::ksOfReflectance(mixedReflectance(c.dyed)[i]));
        after += std::fabs(standard - o.best[i]);
    }
    EXPECT_GT(before, 1.0);
    EXPECT_LT(after, 0.01 * before);
    EXPECT_NEAR(o.objective, after, 0.001 * before);
}

// The prediction without a dyed sample runs the staged solver (shape stages, then colour);
// in addition mode with a fixed row it runs the shape stages on the reduced target.
struct Prediction {
    const char* name;
    std::vector<std::pair<int, double>> standard;
    int rows;               // dyes 0.. in rows 1..
    bool additionWithFixed;  // addition mode, row 1 fixed
};

TEST_F(MixtureReuseTest, PredictionsEqualTheSolverOfFreshMixtures) {
    const Prediction predictions[] = {
        {"three dyes", {{0, 1.2}, {1, 0.35}, {2, 0.08}}, 3, false},
        {"nine dyes", {{0, 0.6}, {1, 0.2}, {2, 0.15}, {5, 0.1}, {8, 0.3}}, 9, false},
        {"addition, row 1 fixed", {{0, 1.2}, {1, 0.35}, {2, 0.08}}, 3, true},
    };
    auto& s = shared();
    struct Result {
        RowAmounts amounts;
        colour::Curve normalisedStandard, normalisedMixture;
        SearchCounts counts;
    };
    auto predict = [&](const Prediction& p, bool reuse) {
        s.StandardReflectance = mixedReflectance(p.standard);
        s.BatchReflectance = colour::Curve{};
        s.AdditionMode = 0;
        s.FixedDyeFlags.fill(0);
        std::vector<std::pair<int, float>> rows;
        for (int d = 0; d < p.rows; ++d) rows.emplace_back(d, 0.0f);
        setRecipe(rows);
        BuildKsMatrix();
        if (p.additionWithFixed) {
            for (int i = 1; i <= 31; ++i)
                s.StandardKs[i] = static_cast<float>(0.35 * test::absorption(1, i) + 0.08 * test::absorption(2, i));
            s.FixedDyeFlags[1] = 1;
            s.AdditionMode = 1;
        }
        mixtureReuse().enabled = reuse;
        EXPECT_TRUE(PredictRecipe());
        return Result{s.RecipeConcentrations, s.NormalizedStandardKs, s.NormalizedCompareKs,
                      searchControl().LastCounts};
    };
    for (const Prediction& p : predictions) {
        SCOPED_TRACE(p.name);
        const Result fresh = predict(p, false), kept = predict(p, true);
        for (int r = 1; r <= 9; ++r) EXPECT_TRUE(sameBits(kept.amounts[r], fresh.amounts[r])) << "row " << r;
        for (int i = 1; i <= 31; ++i) {
            EXPECT_TRUE(sameBits(kept.normalisedStandard[i], fresh.normalisedStandard[i])) << i;
            EXPECT_TRUE(sameBits(kept.normalisedMixture[i], fresh.normalisedMixture[i])) << i;
        }
        EXPECT_EQ(kept.counts.shapeEvaluations, fresh.counts.shapeEvaluations);
        EXPECT_EQ(kept.counts.colourEvaluations, fresh.counts.colourEvaluations);
        EXPECT_GT(kept.counts.shapeEvaluations, 50);
        if (!p.additionWithFixed) {
            EXPECT_GT(kept.counts.colourEvaluations, 10);
        }
        // And the amounts found are those the standard was mixed from (three dyes alone fix them).
        if (p.rows == 3 && !p.additionWithFixed) {
            for (const auto& [dye, amount] : p.standard) EXPECT_NEAR(kept.amounts[dye + 1], amount, 0.02 * amount);
        }
    }
}

TEST_F(MixtureReuseTest, ShapeSolvesEqualTheSolverOfFreshMixtures) {
    // The solver as the recipe-search windows call it, shape stages alone, on named dye sets.
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{3, 0.4}, {4, 0.25}, {7, 0.6}});
    const std::vector<std::vector<int>> sets = {{3, 4, 7}, {0, 4, 7}, {3, 4, 5, 6, 7}};
    for (const auto& set : sets) {
        float difference[2] = {};
        RowAmounts amounts[2];
        SearchCounts counts[2];
        for (int reuse = 0; reuse < 2; ++reuse) {
            for (int d = 1; d <= 9; ++d) s.DyeSetNames[d].clear();
            int d = 0;
            for (int dye : set) s.DyeSetNames[++d] = test::fixtureDyes()[static_cast<std::size_t>(dye)].name;
            mixtureReuse().enabled = reuse == 1;
            SearchRun run;
            ASSERT_TRUE(run.acquired());
            colour::Curve normalisedStandard, mixture;
            detail::solveNamedDyeSetShape(normalisedStandard, mixture, difference[reuse]);
            amounts[reuse] = s.RecipeConcentrations;
            counts[reuse] = searchControl().LastCounts;
        }
        EXPECT_TRUE(sameBits(difference[0], difference[1]));
        for (int r = 1; r <= 9; ++r) EXPECT_TRUE(sameBits(amounts[0][r], amounts[1][r])) << "row " << r;
        EXPECT_EQ(counts[0].shapeEvaluations, counts[1].shapeEvaluations);
        EXPECT_GT(counts[1].shapeEvaluations, 50);
    }
}

TEST_F(MixtureReuseTest, StagedSearchLeavesWhatFreshMixturesLeave) {
    // The stages on rows made straight from the fixture's absorption bands: amounts, the last
    // mixture and its sum after the shape stages and after the colour stage, bit for bit.
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 0.9}, {4, 0.3}, {6, 0.2}, {7, 0.5}});
    struct Left {
        float amount[kernel::MaxRows] = {};
        colour::Curve mixture;
        float sum = 0, difference = 0;
    };
    auto stages = [&](bool reuse) {
        mixtureReuse().enabled = reuse;
        SearchRun run;
        detail::StagedSearch search;
        colour::Curve standardKs;
        for (int i = 1; i <= 31; ++i) {
            standardKs[i] = static_cast<float>(test::ksOfReflectance(s.StandardReflectance[i]));
            search.targetSum += standardKs[i];
        }
        NormaliseCurve(standardKs, search.target, search.w);
        for (int dye : {0, 4, 6, 7}) {
            const int r = search.count++;
            search.entryOf[r] = r + 1;
            search.level[r] = 1.0f;
            for (int i = 1; i <= 31; ++i) search.unit[r][i] = static_cast<float>(test::absorption(dye, i));
        }
        Left shape, colour;
        EXPECT_TRUE(search.shapeStages());
        std::copy(search.amount, search.amount + kernel::MaxRows, shape.amount);
        shape.mixture = search.mixtureKs;
        shape.sum = search.mixtureSum;
        detail::ColourObjective objective(colour::IlluminantD65, s.StandardReflectance);
        colour.difference = 1e9f;
        EXPECT_TRUE(search.colourStage(objective, colour.difference));
        std::copy(search.amount, search.amount + kernel::MaxRows, colour.amount);
        colour.mixture = search.mixtureKs;
        colour.sum = search.mixtureSum;
        return std::pair{shape, colour};
    };
    const auto fresh = stages(false), kept = stages(true);
    for (const auto& [a, b] : {std::pair{fresh.first, kept.first}, std::pair{fresh.second, kept.second}}) {
        for (int r = 0; r < kernel::MaxRows; ++r) EXPECT_TRUE(sameBits(a.amount[r], b.amount[r])) << r;
        for (int i = 1; i <= 31; ++i) EXPECT_TRUE(sameBits(a.mixture[i], b.mixture[i])) << i;
        EXPECT_TRUE(sameBits(a.sum, b.sum)) << a.sum << " " << b.sum;
        EXPECT_TRUE(sameBits(a.difference, b.difference));
    }
    // The shape stages found the standard's own amounts, which four distinct bands fix.
    const float expected[4] = {0.9f, 0.3f, 0.2f, 0.5f};
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(kept.first.amount[r], expected[r], 0.02 * expected[r]) << r;
    EXPECT_LT(kept.second.difference, 0.5f);
}

}  // namespace
}  // namespace tinctor::engine
