// The additions to a running bath found by the CMC search from the dyed sample, on dyes of
// alike curves: a dyeing at 80 % of the standard's recipe takes the missing share of each dye.
#include "engine/recipes/addition_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

class AdditionSearchTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        shared().SelectedIlluminant = colour::IlluminantD65;
    }
};

TEST_F(AdditionSearchTest, DyesOfAlikeCurvesGetTheirOwnMissingShare) {
    // Red 3B, Rubine 5B and Violet B. The dyeing holds 80 % of the K/S the recipe predicts:
    // each dye's missing fifth in K/S, at the multiplier 1.25 of this dyeing, is a quarter of
    // its dyed amount.
    auto& s = shared();
    const std::vector<std::pair<int, double>> recipe = {{1, 0.6}, {6, 0.4}, {4, 0.3}};
    s.StandardReflectance = test::mixedReflectance(recipe);
    test::setRecipe({{1, 0.6f}, {6, 0.4f}, {4, 0.3f}});
    s.BatchReflectance = test::mixedReflectance(recipe, 0.8);
    const RowAmounts dyed = s.RecipeConcentrations;
    AdditionRequest request;
    AdditionResult result;
    ASSERT_TRUE(AdditionSearch(request, result));
    // The absorption multiplier as the main window forms it: the predicted K/S of the dyed
    // recipe over the dyed sample's K/S less the substrate's, all 31 points. This dyeing has no
    // substrate term, so it reads a little above 1.25.
    double predicted = 0, measured = 0;
    for (int i = 1; i <= 31; ++i) {
        for (const auto& [dye, amount] : recipe) predicted += amount * test::absorption(dye, i);
        measured += std::max(0.0, test::ksOfReflectance(s.BatchReflectance[i]) - s.SubstrateKs[i]);
    }
    EXPECT_NEAR(result.multiplier, predicted / measured, 0.002);
    EXPECT_NEAR(result.multiplier, 1.25, 0.05);
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(result.additions[r], 0.25 * dyed[r], 0.05 * 0.25 * dyed[r]) << r;
    EXPECT_LT(result.objective, 0.05f);
}

}  // namespace
}  // namespace tinctor::engine
