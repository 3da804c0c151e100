// A recipe whose rows come from two materials is predicted from each row's own dye data: the
// fixture material 1 and a material 2 whose "Red 3B" absorbs elsewhere. A standard mixed by
// hand (the mixing model in double precision) from Yellow 3R and Blue BR of material 1 and Red
// 3B of material 2 is predicted back with each row in its own material; solved with every row
// in the first row's material it is not.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/recipe_prediction.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

using test::absorption;
using test::reflectanceOfKs;

constexpr int16_t OtherMaterial = 2;

// K/S that 1 % of material 2's "Red 3B" adds at point i: a band 40 nm below material 1's.
double otherRedAbsorption(int point) {
    const double nm = 400 + 10 * (point - 1);
    const double t = (nm - 490) / 30.0, u = (nm - 420) / 25.0;
    return 11.0 * std::exp(-t * t / 2) + 1.5 * std::exp(-u * u / 2);
}

// Material 2: "Red 3B" alone, with material 1's levels on the same blank substrate.
void writeOtherMaterial() {
    int16_t material = OtherMaterial;
    const double substrateKs = test::ksOfReflectance(90);
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "Red 3B";
    h.unitPrice = 55.0f;
    h.unit = "%";
    int32_t record = 1;
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", material));
    int k = 0;
    for (float level : test::fixtureLevels()) {
        colour::Curve curve;
        for (int i = 1; i <= 31; ++i) curve[i] = static_cast<float>(reflectanceOfKs(substrateKs + level * otherRedAbsorption(i)));
        float concentration = level;
        int32_t levelRecord = 24 + ++k;
        ASSERT_TRUE(DyeLevelFile(WriteRecord, levelRecord, curve, concentration, material));
    }
    int32_t unused = 0;
    DyeHeaderFile(RecomputeSummaries, unused, "", material);
}

class RowMaterialsPrediction : public testing::WithTempRoot {
protected:
    void SetUp() override {
        test::setUpRecipeEngine();
        writeOtherMaterial();
        if (HasFatalFailure()) return;
        // 1.2 % Yellow 3R and 0.08 % Blue BR of material 1, 0.35 % Red 3B of material 2.
        auto& s = shared();
        for (int i = 1; i <= 31; ++i)
            s.StandardReflectance[i] = static_cast<float>(
                reflectanceOfKs(amounts[0] * absorption(0, i) + amounts[1] * otherRedAbsorption(i) + amounts[2] * absorption(2, i)));
        test::setRecipe({{0, 0}, {1, 0}, {2, 0}});
        for (int d = 1; d <= 9; ++d) materials[d] = 1;
        materials[2] = OtherMaterial;
    }
    // The amounts of rows 1-3 that a prediction gives.
    std::array<float, 3> predicted(bool ownMaterials) {
        auto& s = shared();
        s.CurrentMaterial = 1;  // the first row's material in force
        if (ownMaterials) BuildKsMatrix(materials);
        else BuildKsMatrix();
        EXPECT_TRUE(ownMaterials ? PredictRecipe(materials) : PredictRecipe());
        return {s.RecipeConcentrations[1], s.RecipeConcentrations[2], s.RecipeConcentrations[3]};
    }
    const double amounts[3] = {1.2, 0.35, 0.08};
    RowMaterials materials;
};

TEST_F(RowMaterialsPrediction, EachRowIsPredictedFromItsOwnMaterialsDyes) {
    const std::array<float, 3> own = predicted(true);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(own[r], amounts[r], 0.02 * amounts[r]) << "row " << r + 1;
    // The mixture the prediction leaves is the sum, by hand, of each row's own absorption.
    const auto& s = shared();
    for (int i : {5, 10, 15, 20, 25}) {
        const double ks = own[0] * absorption(0, i) + own[1] * otherRedAbsorption(i) + own[2] * absorption(2, i);
        const double w = s.NormalizedStandardKs[0];
        EXPECT_NEAR(s.NormalizedCompareKs[i], w * ks, 0.02 * w * ks + 0.5) << "point " << i;
    }

    // With every row in the first row's material, Red 3B is material 1's: another recipe.
    const std::array<float, 3> first = predicted(false);
    bool differs = false;
    for (int r = 0; r < 3; ++r) differs = differs || std::fabs(first[r] - amounts[r]) > 0.1 * amounts[r];
    EXPECT_TRUE(differs) << first[0] << " " << first[1] << " " << first[2];

    // The dyes kept between solves are kept per material: the own-material prediction again
    // gives what it gave.
    const std::array<float, 3> again = predicted(true);
    EXPECT_EQ(again, own);
}

}  // namespace
}  // namespace tinctor::engine
