// The recipe engine closed loop on the shipped demo material under the CIE tables: standards
// and dyed samples made by the K/S mixing model from known amounts are predicted and corrected
// back. The demo dyes build up less than in proportion, and the mixing model is linear from
// the one stored level it uses for a dye, so each standard is mixed from the unit K/S of the
// levels that the engine itself uses for it (by reflectance for the prediction, by the dyed
// amount for the correction).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/recipe_prediction.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"

namespace tinctor::engine {
namespace {

namespace fs = std::filesystem;
using colour::Curve;

const fs::path repoData = tinctor::testing::sourceDataDir();
const char* const dyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
const float amounts[3] = {1.2f, 0.35f, 0.08f};

class DemoMaterialRecipe : public testing::WithTempRoot {
protected:
    void SetUp() override {
        std::string error;
        const std::vector<uint8_t> table = tools::weightingTableImage(tools::colordFolder(), error);
        if (table.empty()) GTEST_SKIP() << "no CIE tables: " << error;
        fs::create_directories(colour::weightingTablePath().parent_path());
        testing::writeBytes(colour::weightingTablePath(), table);
        test::resetEngineOnMaterialOne();
        auto& s = shared();
        s.SelectedIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
        std::ifstream in(tools::demoMaterialSource(repoData));
        std::stringstream text;
        text << in.rdbuf();
        const tools::DemoMaterial demo = tools::parseDemoMaterial(text.str());
        ASSERT_TRUE(tools::isUsable(demo));
        ASSERT_NE(tools::writeDemoMaterial(demo, 1), tools::InstallResult::Failed);
    }

    // Rows 1-3 := the three dyes at `levels` (a level's own concentration picks that level);
    // the reflectance of amounts x strength by the mixing model over those levels' unit K/S.
    Curve mixture(const float (&levels)[3], double strength) {
        auto& s = shared();
        for (int r = 1; r <= 3; ++r) {
            s.RecipeDyeNames[r] = dyes[r - 1];
            s.RecipeConcentrations[r] = levels[r - 1];
        }
        // The level choice by concentration needs a standard (without one it takes the
        // middle level): a light grey stands in.
        const Curve kept = s.StandardReflectance;
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 50.0f;
        BuildKsMatrix();
        s.StandardReflectance = kept;
        Curve ks;
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(s.RecipeLevelConcentrations[r], levels[r - 1]) << r;
            for (int i = 1; i <= 31; ++i)
                ks[i] += static_cast<float>(strength * amounts[r - 1] / s.RecipeLevelConcentrations[r] *
                                            s.UnitKsMatrix[31 * r + i]);
        }
        Curve reflectance;
        predictedReflectance(ks, reflectance);
        return reflectance;
    }
    // The level concentration that the lookup by reflectance chooses for each dye.
    void levelsByReflectance(const Curve& standard, float (&levels)[3]) {
        for (int r = 0; r < 3; ++r) {
            int16_t material = 1;
            Curve curve;
            levels[r] = 0;
            FindDyeLevel(material, dyes[r], standard, curve, levels[r], 0);
        }
    }
    float cmcOf(const Curve& standard, const Curve& sample) {
        float x[8] = {};
        CompareStandardSample(standard, sample, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
        return sampleEvaluation().CompareVector[20];
    }
};

TEST_F(DemoMaterialRecipe, StandardOfThreeDyesIsPredictedWithinTwoPercent) {
    auto& s = shared();
    // Mix with the levels nearest the amounts, then with the levels the lookup chooses for
    // that standard, until the two agree.
    float levels[3] = {1.0f, 0.25f, 0.1f}, chosen[3];
    Curve standard = mixture(levels, 1.0);
    for (int round = 0; round < 5; ++round) {
        levelsByReflectance(standard, chosen);
        if (std::equal(chosen, chosen + 3, levels)) break;
        std::copy(chosen, chosen + 3, levels);
        standard = mixture(levels, 1.0);
    }
    ASSERT_TRUE(std::equal(chosen, chosen + 3, levels));
    s.StandardReflectance = standard;
    for (int r = 1; r <= 3; ++r) s.RecipeConcentrations[r] = 0;
    BuildKsMatrix();
    ASSERT_TRUE(PredictRecipe());
    Curve ks;
    for (int r = 1; r <= 3; ++r) {
        EXPECT_NEAR(s.RecipeConcentrations[r], amounts[r - 1], 0.02 * amounts[r - 1]) << dyes[r - 1];
        // The prediction's own mixture, over the levels it chose.
        float level = 0;
        int16_t material = 1;
        Curve curve;
        FindDyeLevel(material, dyes[r - 1], standard, curve, level, 0);
        Curve levelKs;
        ReflectanceToKs(curve, levelKs);
        for (int i = 1; i <= 31; ++i)
            ks[i] += s.RecipeConcentrations[r] / level * (levelKs[i] - s.SubstrateKs[i]);
    }
    Curve predicted;
    predictedReflectance(ks, predicted);
    EXPECT_LT(cmcOf(standard, predicted), 0.3f);
}

TEST_F(DemoMaterialRecipe, DyeingAtEightyPercentIsCorrectedToOneAndAQuarter) {
    auto& s = shared();
    // The correction uses the levels nearest the dyed amounts.
    const float levels[3] = {1.0f, 0.25f, 0.1f};
    s.StandardReflectance = mixture(levels, 1.0);
    s.BatchReflectance = mixture(levels, 0.8);
    for (int r = 1; r <= 3; ++r) s.RecipeConcentrations[r] = amounts[r - 1];
    RowAmounts corrections, dyed = s.RecipeConcentrations;
    float objective = 0, ratio = 0;
    for (int16_t mode : {0, 1}) {
        ASSERT_TRUE(CorrectRecipeByColourDifference(objective, corrections, ratio, mode));
        EXPECT_NEAR(ratio, 1.25, 0.01);
        RowAmounts corrected, additions = dyed;
        for (int r = 1; r <= 3; ++r) {
            corrected[r] = dyed[r] + ratio * corrections[r];
            EXPECT_NEAR(corrected[r], 1.25 * dyed[r], 0.02 * 1.25 * dyed[r]) << mode << " " << dyes[r - 1];
        }
        float p = 0;
        AdditionsFromRecipes(corrected, additions, p);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_GE(additions[r], 0.0f);
            EXPECT_NEAR(dyed[r] + additions[r], corrected[r], 1e-5);
        }
        if (mode == 1) {
            EXPECT_LT(objective, 0.3f);
        }
    }
}

}  // namespace
}  // namespace tinctor::engine
