// Recipe prediction: the named dye-set solver and PredictRecipe on the fixture material,
// closed loop (a standard mixed from known amounts is predicted back), the search with a dyed
// sample, addition mode, and the additions from two recipes.
#include "engine/recipes/recipe_prediction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "colour/colour_difference.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using test::mixedReflectance;
using test::setRecipe;

class RecipePredictionTest : public testing::WithTempRoot {
protected:
    void SetUp() override { test::setUpRecipeEngine(); }

    // CMC(2:1) of the reflectance that the mixing model predicts for the current recipe rows.
    float cmcOfPrediction() {
        auto& s = shared();
        Curve ks;
        for (int r = 1; r <= 9; ++r)
            if (s.RecipeLevelConcentrations[r] > 0)
                for (int i = 1; i <= 31; ++i)
                    ks[i] += s.RecipeConcentrations[r] / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
        Curve predicted;
        predictedReflectance(ks, predicted);
        float x[8] = {};
        CompareStandardSample(s.StandardReflectance, predicted, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
        return sampleEvaluation().CompareVector[20];
    }
};

TEST_F(RecipePredictionTest, StandardMixedFromThreeDyesIsPredictedBack) {
    auto& s = shared();
    const double amounts[3] = {1.2, 0.35, 0.08};
    s.StandardReflectance = mixedReflectance({{0, amounts[0]}, {1, amounts[1]}, {2, amounts[2]}});
    setRecipe({{0, 0}, {1, 0}, {2, 0}});
    BuildKsMatrix();
    ASSERT_EQ(s.UnitKsMatrix[0], 3.0f);
    ASSERT_TRUE(PredictRecipe());
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(s.RecipeConcentrations[r], amounts[r - 1], 0.02 * amounts[r - 1]) << r;
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(s.RecipeConcentrations[r], 0.0f);
    EXPECT_LT(cmcOfPrediction(), 0.3f);
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
}


TEST_F(RecipePredictionTest, DyedSampleShortOfOneDyeGetsThatDyeAdded) {
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
    s.BatchReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.04}});
    setRecipe({{0, 1.2f}, {1, 0.35f}, {2, 0.08f}});
    BuildKsMatrix();
    ASSERT_TRUE(PredictRecipe());
    // The search matches the shape, not the depth: the dyeing plus the additions is the
    // standard times some lambda at or a little above 1, so each dye gets (lambda - 1) times its
    // share and the short dye its missing 0.04 on top.
    const double extra = s.RecipeConcentrations[1] / 1.2;  // lambda - 1
    EXPECT_GE(extra, 0.0);
    EXPECT_LT(extra, 0.1);
    EXPECT_NEAR(s.RecipeConcentrations[2], 0.35 * extra, 0.002);
    EXPECT_NEAR(s.RecipeConcentrations[3], 0.04 + 0.08 * extra, 0.002);
    // The best mixture is the dyed sample plus the additions.
    for (int i = 1; i <= 31; ++i) {
        double ks = test::ksOfReflectance(s.BatchReflectance[i]);
        for (int r = 1; r <= 3; ++r)
            ks += s.RecipeConcentrations[r] / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
        EXPECT_NEAR(s.BestMixtureKs[i], ks, 1e-4 + 1e-4 * ks) << i;
    }

    // A fixed row never receives an amount.
    s.FixedDyeFlags[3] = 1;
    ASSERT_TRUE(PredictRecipe());
    EXPECT_EQ(s.RecipeConcentrations[3], 0.0f);
}

TEST_F(RecipePredictionTest, DyedSampleWithoutTwoNeighbouringPointsAboveTwoAndAHalfTakesNothing) {
    // A dyed sample that absorbs at 420 nm only: its normalised curve exceeds 2.5 at no two
    // neighbouring points, so its shape distance is 0 and no addition can beat it.
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
    s.BatchReflectance = mixedReflectance({});
    s.BatchReflectance[3] = 50.0f;
    setRecipe({{0, 1.2f}, {1, 0.35f}, {2, 0.08f}});
    BuildKsMatrix();
    s.BestMixtureKs.fill(-7.0f);
    ASSERT_TRUE(PredictRecipe());
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(s.RecipeConcentrations[r], 0.0f) << r;
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(s.BestMixtureKs[i], -7.0f);
    EXPECT_GT(searchControl().LastCounts.shapeEvaluations, 0);
}

TEST_F(RecipePredictionTest, StandardIsScaledUntilNowhereWeakerThanTheDyedSample) {
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 0.5}}, 1, 0.01);
    Curve batch;
    for (int i = 1; i <= 31; ++i) {
        const double ks = test::ksOfReflectance(s.StandardReflectance[i]) * (i == 20 ? 2.0 : 0.5);
        batch[i] = static_cast<float>(test::reflectanceOfKs(ks));
    }
    s.BatchReflectance = batch;
    setRecipe({{0, 0.5f}});
    BuildKsMatrix();
    ASSERT_TRUE(PredictRecipe());
    for (int i : {1, 4, 20, 31}) EXPECT_NEAR(s.StandardKs[i], 2 * test::ksOfReflectance(s.StandardReflectance[i]), 1e-4) << i;
}

TEST_F(RecipePredictionTest, AdditionModeIgnoresTheDyedSampleWithoutFixedRows) {
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
    s.BatchReflectance = mixedReflectance({{0, 1.0}, {1, 0.3}, {2, 0.05}});
    setRecipe({{0, 0}, {1, 0}, {2, 0}});
    BuildKsMatrix();
    ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    s.AdditionMode = 1;
    ASSERT_TRUE(PredictRecipe());
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(s.BatchKs[i], 0.0f);
    EXPECT_NEAR(s.RecipeConcentrations[1], 1.2, 0.024);
    EXPECT_NEAR(s.RecipeConcentrations[3], 0.08, 0.0016);
}

TEST_F(RecipePredictionTest, AdditionModeFitsTheRowsNotFixedToTheReducedTarget) {
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
    setRecipe({{0, 1.2f}, {1, 0}, {2, 0}});
    BuildKsMatrix();
    // The caller leaves what the rows not fixed must make: the standard less the fixed row.
    for (int i = 1; i <= 31; ++i)
        s.StandardKs[i] = static_cast<float>(0.35 * test::absorption(1, i) + 0.08 * test::absorption(2, i));
    s.FixedDyeFlags[1] = 1;
    s.AdditionMode = 1;
    ASSERT_TRUE(PredictRecipe());
    EXPECT_EQ(s.RecipeConcentrations[1], 0.0f);
    EXPECT_NEAR(s.RecipeConcentrations[2], 0.35, 0.007);
    EXPECT_NEAR(s.RecipeConcentrations[3], 0.08, 0.0016);
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(s.RecipeConcentrations[r], 0.0f);
}

TEST(AdditionsFromRecipes, NoAdditionIsNegative) {
    struct Case {
        std::vector<float> newAmounts, used, additions;
        float p;
    } cases[] = {
        {{1.0f, 2.0f}, {1.5f, 1.0f}, {0.0f, 2.0f}, 1.5f},
        {{1.0f}, {0.5f}, {0.5f}, 1.0f},
        {{0.0f}, {0.8f}, {0.8f}, 1.0f},
        {{0.5f, 0.0f, 1.0f}, {1.0f, 0.3f, 0.5f}, {0.0f, 0.3f, 1.5f}, 2.0f},
    };
    for (const Case& c : cases) {
        platform::Bounded<float, 1, 9> a, b;
        for (std::size_t i = 0; i < c.newAmounts.size(); ++i) {
            a[static_cast<long>(i) + 1] = c.newAmounts[i];
            b[static_cast<long>(i) + 1] = c.used[i];
        }
        float p = 0;
        AdditionsFromRecipes(a, b, p);
        EXPECT_FLOAT_EQ(p, c.p);
        for (std::size_t i = 0; i < c.additions.size(); ++i) EXPECT_FLOAT_EQ(b[static_cast<long>(i) + 1], c.additions[i]);
    }
}

TEST_F(RecipePredictionTest, SearchPumpsRefusesASecondSearchAndStopsOnRequest) {
    auto& s = shared();
    s.StandardReflectance = mixedReflectance({{0, 1.2}, {1, 0.35}, {2, 0.08}});
    setRecipe({{0, 0}, {1, 0}, {2, 0}});
    BuildKsMatrix();
    int pumps = 0;
    bool nestedRefused = false;
    searchControl().PumpEvents = [&] {
        ++pumps;
        EXPECT_TRUE(searchControl().Running);
        // A window handler that starts another search while this one runs is refused and
        // changes nothing.
        const float before = s.RecipeConcentrations[1];
        nestedRefused = !PredictRecipe() && s.RecipeConcentrations[1] == before;
        if (pumps == 3) searchControl().StopRequested = true;
    };
    ASSERT_TRUE(PredictRecipe());
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(nestedRefused);
    EXPECT_FALSE(searchControl().Running);
    // A stopped search keeps what it found so far, and the next search runs to the end.
    EXPECT_GT(s.RecipeConcentrations[1], 0.0f);
    searchControl().PumpEvents = [&] { ++pumps; };
    ASSERT_TRUE(PredictRecipe());
    EXPECT_GT(pumps, 10);
    EXPECT_NEAR(s.RecipeConcentrations[1], 1.2, 0.024);

    // The running flag is released on every exit path, an exception from a handler included.
    searchControl().PumpEvents = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(PredictRecipe(), std::runtime_error);
    EXPECT_FALSE(searchControl().Running);
}

}  // namespace
}  // namespace tinctor::engine
