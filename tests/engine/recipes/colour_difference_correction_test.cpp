// The correction search after a trial dyeing, the three-dye group ranking and its solve.
#include "engine/recipes/colour_difference_correction.h"

#include <gtest/gtest.h>

#include "colour/three_dye_solve.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/recipes/sample_evaluation.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using test::mixedReflectance;
using test::setRecipe;

class CorrectionTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        auto& s = shared();
        s.SelectedIlluminant = colour::IlluminantD65;
        s.StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
        setRecipe({{0, 1.2f}, {1, 0.35f}, {2, 0.08f}});
    }
    // K/S distance of the standard and the dyed sample over 430-670 nm, formed here.
    double ksDistance() {
        double d = 0;
        for (int i = 4; i <= 28; ++i)
            d += std::fabs(test::ksOfReflectance(shared().StandardReflectance[i]) -
                           test::ksOfReflectance(shared().BatchReflectance[i]));
        return d;
    }
    RowAmounts corrections;
    float objective = -1, ratio = -1;
};

TEST_F(CorrectionTest, DyeingAtEightyPercentStrengthIsCorrectedToOneAndAQuarter) {
    auto& s = shared();
    s.BatchReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}}, 0.8);
    const RowAmounts dyed = s.RecipeConcentrations;
    int16_t mode = 0;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_EQ(s.TriadCodes, "010203");  // three usable rows: one group
    // The dye data predict 1.25 times the K/S that was measured.
    EXPECT_NEAR(ratio, 1.25, 0.005);
    // The corrections make up the missing fifth in K/S; taken up at the measured rate they
    // become a quarter of the dyed recipe.
    RowAmounts corrected, additions = dyed;
    for (int r = 1; r <= 3; ++r) {
        EXPECT_NEAR(corrections[r], 0.2 * dyed[r], 0.02 * 0.2 * dyed[r]) << r;
        corrected[r] = dyed[r] + ratio * corrections[r];
        EXPECT_NEAR(corrected[r], 1.25 * dyed[r], 0.02 * dyed[r]) << r;
    }
    EXPECT_LT(objective, 0.01 * ksDistance());
    float p = 0;
    AdditionsFromRecipes(corrected, additions, p);
    EXPECT_EQ(p, 1.0f);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_GE(additions[r], 0.0f);
        EXPECT_NEAR(dyed[r] + additions[r], corrected[r], 1e-5) << r;
    }
}

// Dyes of alike curves (Red 3B, Rubine 5B, Violet B) dyed at 80 %: the search by K/S walks down
// to each dye's own missing fifth rather than stopping where one dye stands in for another.
TEST_F(CorrectionTest, DyesOfAlikeCurvesAreCorrectedByTheirOwnShare) {
    auto& s = shared();
    const std::vector<std::pair<int, double>> recipe = {{1, 0.6}, {6, 0.4}, {4, 0.3}};
    s.StandardReflectance = mixedReflectance(recipe);
    setRecipe({{1, 0.6f}, {6, 0.4f}, {4, 0.3f}});
    s.BatchReflectance = mixedReflectance(recipe, 0.8);
    const RowAmounts dyed = s.RecipeConcentrations;
    int16_t mode = 0;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_NEAR(ratio, 1.25, 0.005);
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(corrections[r], 0.2 * dyed[r], 0.05 * 0.2 * dyed[r]) << r;
    EXPECT_LT(objective, 0.01 * ksDistance());
}

// Dyeings on the substrate (90 %, as the dye levels were measured on) that took up 90 % of
// their recipe: the dye data predict 1/0.9 of what the dyes gave, pale or deep. Counting the
// substrate in the measured sum would make a pale dyeing read strong (below 1).
TEST_F(CorrectionTest, TheStrengthRatioCountsTheDyesAloneOnAPaleShadeAsOnADeepOne) {
    auto& s = shared();
    const double substrate = test::ksOfReflectance(90);
    const std::vector<std::pair<const char*, std::vector<std::pair<int, double>>>> shades = {
        {"pale", {{0, 0.03}, {1, 0.01}, {2, 0.004}}}, {"medium", {{0, 1.2}, {1, 0.35}, {2, 0.08}}}};
    for (const auto& [shade, recipe] : shades) {
        s.StandardReflectance = mixedReflectance(recipe, 1, substrate);
        setRecipe({{recipe[0].first, static_cast<float>(recipe[0].second)},
                   {recipe[1].first, static_cast<float>(recipe[1].second)},
                   {recipe[2].first, static_cast<float>(recipe[2].second)}});
        s.BatchReflectance = mixedReflectance(recipe, 0.9, substrate);
        int16_t mode = 0;
        ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode)) << shade;
        EXPECT_NEAR(ratio, 1 / 0.9, 0.005) << shade;
    }
}

TEST_F(CorrectionTest, BothModesLowerTheDifferenceTheyMeasure) {
    auto& s = shared();
    s.BatchReflectance = mixedReflectance({{0, 1.1}, {1, 0.40}, {2, 0.06}});
    int16_t mode = 0;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_LT(objective, 0.05 * ksDistance());

    // The difference under TL84 before the search; the search starts under A and measures
    // every trial, and its base, under the selected TL84.
    s.SelectedIlluminant = colour::IlluminantTL84;
    float x[8] = {};
    colour::colorimetry().CurrentIlluminant = colour::IlluminantTL84;
    CompareStandardSample(s.StandardReflectance, s.BatchReflectance, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    const float base = sampleEvaluation().CompareVector[20];
    colour::colorimetry().CurrentIlluminant = colour::IlluminantA;
    mode = 1;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantTL84);
    EXPECT_GT(base, 1.0f);
    EXPECT_LT(objective, 0.05f * base);
    EXPECT_EQ(objective, sampleEvaluation().CompareVector[20]);
    // MixtureKs holds the reflectance that the corrected dyeing predicts.
    EXPECT_GT(s.MixtureKs[3], 0.0f);
    EXPECT_LE(s.MixtureKs[31], 100.0f);
}

TEST_F(CorrectionTest, ColourModeStartsUnderTheSelectedIlluminantsOwnTables) {
    // The result of the colour search must not depend on the tables a previous caller left
    // loaded: starting from another illuminant's tables it equals the run from its own (its
    // starting difference is measured with the selected illuminant's tables, as every trial).
    auto& s = shared();
    s.BatchReflectance = mixedReflectance({{0, 1.1}, {1, 0.40}, {2, 0.06}});
    s.SelectedIlluminant = colour::IlluminantTL84;
    struct Run { RowAmounts corrections; float objective = 0, ratio = 0; };
    auto runAfterLoading = [&](int16_t illuminant) {
        colour::colorimetry().CurrentIlluminant = illuminant;
        EXPECT_TRUE(colour::loadWeightingTables());
        Run run;
        int16_t mode = 1;
        EXPECT_TRUE(CorrectRecipeByColourDifference(run.objective, run.corrections, run.ratio, mode));
        EXPECT_EQ(mode, 1);
        return run;
    };
    const Run own = runAfterLoading(colour::IlluminantTL84);
    for (int16_t other : {colour::IlluminantA, colour::IlluminantD65, colour::IlluminantCWF}) {
        const Run run = runAfterLoading(other);
        EXPECT_EQ(run.objective, own.objective) << other;
        EXPECT_EQ(run.ratio, own.ratio) << other;
        for (int r = 1; r <= 9; ++r) EXPECT_EQ(run.corrections[r], own.corrections[r]) << other << " row " << r;
    }
}

TEST_F(CorrectionTest, NoDyeIsTakenBelowZeroAndFlaggedRowsStayAlone) {
    auto& s = shared();
    // The dyeing holds a dye that the standard lacks: it can be removed, down to what the
    // recipe put in and no further, by single and pair moves alike.
    setRecipe({{0, 1.2f}, {1, 0.35f}, {2, 0.08f}, {3, 0.3f}});
    s.BatchReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}, {3, 0.3}});
    int16_t mode = 0;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_EQ(s.TriadCodes, "010203010204010304020304");
    EXPECT_LT(corrections[4], -0.25f);
    for (int r = 1; r <= 4; ++r) EXPECT_GE(s.RecipeConcentrations[r] + corrections[r], 0.0f) << r;

    s.RowFlags.setChars(4, 1, "1");
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_EQ(corrections[4], 0.0f);
}

TEST_F(CorrectionTest, SingleStepsStopAtTheDyedAmountInSinglePrecision) {
    // Ten steps of -0.1 in single precision reach -0.9 and would then give -1.0000001, below
    // the dyed 1.0: that step is refused, so a dye that should go entirely ends above -1.0.
    auto& s = shared();
    setRecipe({{0, 1.2f}, {3, 1.0f}});
    s.StandardReflectance = mixedReflectance({{0, 1.2}});
    s.BatchReflectance = mixedReflectance({{0, 1.2}, {3, 1.0}});
    int16_t mode = 0;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    float v = 0.0f;
    for (int k = 0; k < 10; ++k) v -= 0.1f;
    EXPECT_LT(v, -1.0f);
    EXPECT_GE(corrections[2], -1.0f);
    EXPECT_LT(corrections[2], -0.99f);
}

TEST_F(CorrectionTest, WithoutDyedSampleColourModeFallsBackToKs) {
    int16_t mode = 1;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(ratio, 1.0f);
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(shared().RecipeConcentrations[r], 0.0f);
        EXPECT_GE(corrections[r], 0.0f);  // nothing to remove
    }
    // From nothing, the corrections are the recipe itself.
    EXPECT_NEAR(corrections[1], 1.2, 0.024);
}

TEST_F(CorrectionTest, HueRankingListsOnlyUsableGroupsBestFirst) {
    auto& s = shared();
    setRecipe({{0, 1.2f}, {1, 0.35f}, {2, 0.08f}, {3, 0}, {4, 0}});
    s.RecipeDyeNames[6] = "No Such Dye";
    s.BatchReflectance = mixedReflectance({{0, 1.0}, {1, 0.35}, {2, 0.08}});
    platform::Bounded<int16_t, 0, 33> groups;
    TryCombinationsForHue(groups);
    // Rows 1-5 usable: C(5, 3) = 10 groups; row 6 is named but unusable.
    ASSERT_EQ(groups[0], 10);
    float previous = 1e30f;
    for (int k = 1; k <= groups[0]; ++k) {
        const int g = groups[k];
        for (int j = 0; j < 3; ++j) {
            const int row = (s.TriadCodes[6 * (g - 1) + 2 * j] - '0') * 10 + (s.TriadCodes[6 * (g - 1) + 2 * j + 1] - '0');
            EXPECT_LE(row, 5) << g;
            s.TriadRows[10 + j] = static_cast<int16_t>(row);
        }
        float value = 0;
        SolveThreeDyesMin(value);
        EXPECT_LE(value, previous);
        previous = value;
    }

    // SolveThreeDyesMin without a group leaves its value and the rows alone.
    s.TriadRows[10] = 0;
    colour::threeDyeSolve().SolveRow1[4] = 42.0f;
    float value = 7.0f;
    SolveThreeDyesMin(value);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(colour::threeDyeSolve().SolveRow1[4], 42.0f);
}

TEST_F(CorrectionTest, ThreeDyeSolveWithoutSampleFindsTheStandardsAmounts) {
    auto& s = shared();
    setRecipe({{0, 0}, {1, 0}, {2, 0}});
    platform::Bounded<int16_t, 0, 33> groups;
    groups[0] = 5;
    TryCombinationsForHue(groups);
    EXPECT_EQ(groups[0], 5);  // no list without a dyed sample
    auto& solve = colour::threeDyeSolve();
    // Three band sums of a mixture are linear in the amounts: the solve is exact when the
    // standard's own substrate K/S is left out of the target (the fixture's standard has none).
    EXPECT_NEAR(solve.SolveRow1[4], 1.2, 0.012);
    EXPECT_NEAR(solve.SolveRow2[4], 0.35, 0.0035);
    EXPECT_NEAR(solve.SolveRow3[4], 0.08, 0.0016);
    EXPECT_EQ(s.TriadRows[10], 1);
}

TEST_F(CorrectionTest, SecondSearchIsRefusedWhileOneRuns) {
    shared().BatchReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}}, 0.8);
    bool refused = false;
    searchControl().PumpEvents = [&] {
        RowAmounts other;
        float o = 0, r = 0;
        int16_t m = 0;
        refused = !CorrectRecipeByColourDifference(o, other, r, m);
        searchControl().StopRequested = true;
    };
    int16_t mode = 0;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(searchControl().Running);
}

// The colour search compares only ΔE CMC at each trial; what window events see between passes
// (the comparison vector of the last trial, its reflectance) and what the search leaves are
// those a full comparison of that trial gives.
TEST_F(CorrectionTest, EventsSeeTheLastTrialsFullComparison) {
    auto& s = shared();
    s.BatchReflectance = mixedReflectance({{0, 1.1}, {1, 0.40}, {2, 0.06}});
    s.SelectedIlluminant = colour::IlluminantTL84;
    int pumps = 0, checked = 0;
    searchControl().PumpEvents = [&] {
        ++pumps;
        const platform::Bounded<float, 1, 40> seen = sampleEvaluation().CompareVector;
        const Curve trial = s.MixtureKs;  // the last trial's predicted reflectance
        // A full comparison of that trial under the search's illuminant, formed afresh.
        colour::colorimetry().CurrentIlluminant = colour::IlluminantTL84;
        float x[8] = {};
        CompareStandardSample(s.StandardReflectance, trial, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
        if (!(trial[3] > 0)) return;
        ++checked;
        EXPECT_EQ(seen, sampleEvaluation().CompareVector) << "pump " << pumps;
        // Window code may leave another illuminant in force: the search must notice.
        colour::colorimetry().CurrentIlluminant = colour::IlluminantA;
        colour::loadWeightingTables();
    };
    int16_t mode = 1;
    ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
    searchControl().PumpEvents = nullptr;
    EXPECT_GT(checked, 3);
    const platform::Bounded<float, 1, 40> left = sampleEvaluation().CompareVector;
    const Curve predicted = s.MixtureKs;

    // The same search without events: the tables stay in force, the result is the same.
    RowAmounts quiet;
    float quietObjective = -1;
    mode = 1;
    ASSERT_TRUE(CorrectRecipeByColourDifference(quietObjective, quiet, ratio, mode));
    EXPECT_EQ(quietObjective, objective);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(quiet[r], corrections[r]) << r;
    EXPECT_EQ(sampleEvaluation().CompareVector, left);
    EXPECT_EQ(s.MixtureKs, predicted);
    EXPECT_EQ(objective, left[20]);
    float x[8] = {};
    colour::colorimetry().CurrentIlluminant = colour::IlluminantTL84;
    CompareStandardSample(s.StandardReflectance, predicted, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    EXPECT_EQ(sampleEvaluation().CompareVector, left);
}

}  // namespace
}  // namespace tinctor::engine
