// The colour description of the demo job on a fresh data root with the shipped demo data
// (the demo material, its depth scale and hue-circle dye data): the eight bracketing trials
// lie around the adjusted recipe, each amount within 10 % of the adjusted one.
#include <gtest/gtest.h>

#include <memory>

#include "colour/depth_scale.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tools/lib/demo_data.h"
#include "tools/lib/demo_material.h"

namespace tinctor::huecircle::test {
namespace {

class DemoBracketing : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        shared() = engine::WorkingState{};
        engine::dyeDatabase().reset();
        engine::listFiles().reset();
        colour::depthScale().reset();
        const auto data = tinctor::testing::sourceDataDir();
        ASSERT_TRUE(tools::installDemoMaterial(data));
        ASSERT_TRUE(tools::installDemoData(data));
        auto& s = shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        colour::BuildDepthScale(1);  // as the main window does at its load
        std::filesystem::create_directories(engine::settingsFilePath(67).parent_path());
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
    }
    testing::TempRoot root;
    GridRecord grid;
    std::unique_ptr<DCH3131> w;
};

TEST_F(DemoBracketing, TheEightTrialsOfTheDemoJobLieWithinTenPercentOfItsAmounts) {
    auto& s = shared();
    // The corrected recipe of the demo job, handed over as the main window's Adjust does.
    const char* names[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
    const float amounts[3] = {1.416f, 0.382f, 0.0944f};
    for (int r = 1; r <= 3; ++r) {
        s.RecipeDyeNames[r] = names[r - 1];
        s.RecipeConcentrations[r] = amounts[r - 1];
        s.RecipeLevelConcentrations[r] = 1;
    }
    s.DescriptionMode = 1;
    ui::setRecipeGrid(&grid);
    w = std::make_unique<DCH3131>();
    w->Show();
    ASSERT_EQ(w->YrbSource, 1) << "the demo dyes have hue-circle dye data";
    click(&w->Command1[23]);  // adjusted := used, described
    for (int r = 1; r <= 3; ++r) ASSERT_NEAR(w->AdjustedAmounts[r], amounts[r - 1], 1e-4) << r;
    for (int k = 1; k <= 8; ++k)
        for (int r = 1; r <= 3; ++r) {
            const std::string text = textOf(w->Label5[9 * (k - 1) + r - 1]);
            ASSERT_FALSE(text.empty()) << "trial " << k << " row " << r;
            EXPECT_NEAR(std::stod(text), amounts[r - 1], 0.10 * amounts[r - 1]) << "trial " << k << " " << names[r - 1];
        }
}

}  // namespace
}  // namespace tinctor::huecircle::test
