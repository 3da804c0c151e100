// Each recipe row computes under the material its code was typed in: material 2 (the demo dyes
// without Red 3B) lit under the grid, or left in force by another window, changes nothing of a
// recipe typed in material 1; a code typed while material 2 is lit is looked up there.
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int MeasureStandardButton = 7, VrlButton = 17;

class RowMaterials : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tools::DemoMaterial demo = testing::readDemoMaterial(repoData());
        std::erase_if(demo.dyes, [](const tools::DemoDye& d) { return d.name == "Red 3B"; });
        ASSERT_NE(tools::writeDemoMaterial(demo, 2), tools::InstallResult::Failed);
    }
    // The predicted recipe, its price and the three-dye figures.
    std::vector<std::string> recipeFigures() {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(w->Text1[15 + r]));
        for (int i = 95; i <= 97; ++i) out.push_back(textOf(w->Label8[i]));
        out.push_back(textOf(w->Label1[55]));
        return out;
    }
};

TEST_F(RowMaterials, ARecipeTypedInMaterialOneStaysInItWhateverMaterialIsInForce) {
    measure(MeasureStandardButton, standardCurve());
    for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
    testing::click(&w->Command1[VrlButton]);
    const std::vector<std::string> own = recipeFigures();
    for (int r = 0; r < 3; ++r) ASSERT_GT(std::atof(own[size_t(r)].c_str()), 0) << standardDyes()[size_t(r)].name;

    // Another window left material 2 in force.
    engine::shared().CurrentMaterial = 2;
    testing::click(&w->Command1[VrlButton]);
    EXPECT_EQ(recipeFigures(), own) << "material 2 left in force";

    // Material 2 lit under the grid: the rows typed before keep material 1.
    engine::shared().CurrentMaterial = 1;
    testing::click(&w->Label14[1]);
    EXPECT_EQ(recipeFigures(), own) << "material 2 lit";
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(engine::shared().DyeMaterials[r], 1) << r;

    // A code typed now is a dye of material 2, which has no Red 3B: the row is marked as a
    // code of no dye, and the recipe of the other rows stands.
    type(10, "Red 3B");
    EXPECT_EQ(engine::shared().DyeMaterials[4], 2);
    EXPECT_EQ(rgbOf(ui::backColour(&w->Text1[10])), qbOf(12)) << "no dye of material 2";
    EXPECT_EQ(engine::shared().RecipeLevelConcentrations[2] > 0, true) << "row 2's Red 3B of material 1";
}

}  // namespace
}  // namespace tinctor::mainwindow::test
