// Recipe prediction: the named dye-set solver and PredictRecipe on the fixture material,
// closed loop (a standard mixed from known amounts is predicted back), the search with a dyed
// sample, addition mode, and the additions from two recipes.
#include "engine/recipe_prediction.h"

#include <gtest/gtest.h>

#include "colour/colour_difference.h"
#include "engine/ks_model.h"
#include "engine/named_dye_set_solver.h"
#include "engine/sample_evaluation.h"
#include "tests/engine/recipe_fixture.h"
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

}  // namespace
}  // namespace tinctor::engine
