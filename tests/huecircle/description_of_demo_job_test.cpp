// The colour description of the demo job (its standard and trial dyeing as shipped, the demo
// material with its hue-circle dye data): one recipe gets one description whichever mode the
// window opens in, and the addition page shows no figure of an adjusted recipe it does not hold.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <memory>
#include <sstream>

#include "colour/depth_scale.h"
#include "engine/dyes/dye_database.h"
#include "engine/huecircle/recipe_description.h"
#include "engine/records/list_files.h"
#include "engine/state/search_control.h"
#include "platform/format_pattern.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/demo_data.h"
#include "tools/lib/demo_material.h"

namespace tinctor::huecircle::test {
namespace {

// A measurement file as shipped: "STD_R=" and 31 percent values, each ended by a comma.
colour::Curve shippedCurve(const char* name) {
    std::ifstream in(tinctor::testing::sourceDataDir() / "measurements" / name);
    std::string line;
    std::getline(in, line);
    colour::Curve c;
    std::stringstream values(line.substr(line.find('=') + 1));
    std::string v;
    for (int i = 1; i <= 31 && std::getline(values, v, ','); ++i) c[i] = std::stof(v);
    return c;
}

const char* const JobDyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
const float JobRecipe[3] = {1.19986f, 0.34994f, 0.08002f};  // the first match's prediction

class DemoJobDescription : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        shared() = engine::WorkingState{};
        engine::dyeDatabase().reset();
        engine::listFiles().reset();
        engine::searchControl().reset();
        colour::depthScale().reset();
        const auto data = tinctor::testing::sourceDataDir();
        ASSERT_TRUE(tools::installDemoMaterial(data));
        ASSERT_TRUE(tools::installDemoData(data));
        ASSERT_TRUE(tinctor::testing::installWeightingTable());
        ASSERT_TRUE(tinctor::testing::useD65TenDegree());
        auto& s = shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SelectedIlluminant = colour::IlluminantD65;
        colour::BuildDepthScale(1);
        std::filesystem::create_directories(engine::settingsFilePath(67).parent_path());
        s.StandardReflectance = shippedCurve("standard.txt");
        s.BatchReflectance = shippedCurve("trial_dyeing.txt");
        ui::setRecipeGrid(&grid);
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
        engine::searchControl().reset();
    }
    // The main window's adjust button: the recipe and the working mode handed over.
    void open(int16_t mode) {
        auto& s = shared();
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= 3 ? JobDyes[r - 1] : "";
            s.RecipeConcentrations[r] = r <= 3 ? JobRecipe[r - 1] : 0.0f;
        }
        s.DescriptionMode = mode;
        if (!w) w = std::make_unique<DCH3131>();
        w->Show();
    }
    std::string usedFigures() const {
        return textOf(w->Label2[81]) + " / " + textOf(w->Label2[82]) + " / " + textOf(w->Label2[83]);
    }
    std::string adjustedFigures() const {
        return textOf(w->Label2[84]) + " / " + textOf(w->Label2[85]) + " / " + textOf(w->Label2[86]);
    }
    // Pixels of the hue diagram in palette colour n.
    int pixelsIn(int n) const {
        const QImage image = w->Picture1->image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == ui::qb(n);
        return count;
    }
    testing::TempRoot root;
    GridRecord grid;
    std::unique_ptr<DCH3131> w;
};

// The description by the hue-circle dye data in force: the three dyes' records of DCHR.dat.
std::string describedByDyeData() {
    platform::Bounded<std::string, 1, 9> names;
    engine::DescriptionAmounts amounts;
    for (int r = 1; r <= 3; ++r) {
        names[r] = JobDyes[r - 1];
        amounts[r] = JobRecipe[r - 1];
    }
    engine::RowYrbTable table;
    const engine::DchDataStrengths found = engine::strengthsFromDchData(names, table);
    EXPECT_EQ(found.found, 3);
    const engine::DchPoint p = engine::recipePoint(table, amounts);
    return platform::formatPattern(p.D, "#0.00") + " / " + platform::formatPattern(p.C, "#0.00") + " / " +
           platform::formatPattern(p.H, "#0.0");
}

TEST_F(DemoJobDescription, TheSameRecipeIsDescribedAlikeInAdjustAndInAdditionMode) {
    open(1);  // adjust mode: the illuminant method's page
    ASSERT_EQ(w->ModeLabel, 65);
    ASSERT_EQ(w->YrbSource, 1) << "every dye of the job has hue-circle dye data";
    const std::string first = usedFigures();
    EXPECT_EQ(first, describedByDyeData());
    click(&w->Command1[0]);  // End
    ASSERT_FALSE(w->isVisible());

    open(2);  // opened again on the same recipe, now in addition mode
    ASSERT_EQ(w->ModeLabel, 139);
    ASSERT_EQ(w->YrbSource, 1);
    EXPECT_EQ(usedFigures(), first);
    // Within the addition page: the used recipe keeps its description.
    click(&w->Label2[139]);
    EXPECT_EQ(usedFigures(), first);
}

// In addition mode the adjusted column shows "-": the adjusted figures, swatch, marker and
// bracketing trials show no recipe either, also after the adjusted recipe was reset ("0")
// and moved before; "0" then brings the adjusted recipe back as the used one.
TEST_F(DemoJobDescription, TheAdditionPageShowsNoAdjustedRecipeAfterAResetAndAMove) {
    open(1);
    ASSERT_EQ(w->ModeLabel, 65);
    click(&w->Command1[23]);  // "0": adjusted := used
    ASSERT_EQ(adjustedFigures(), usedFigures());
    w->Text1[27].setText("1.00");
    w->Text1[28].setText("0");
    w->ClickedHue = 270;  // toward blue, as a click on the diagram gives it
    w->M333M();
    const std::string moved = adjustedFigures();
    ASSERT_NE(moved, usedFigures());
    ASSERT_GT(pixelsIn(15), 0) << "the adjusted recipe's white marker is drawn";
    ASSERT_NE(textOf(w->Label5[0]), "") << "a bracketing trial of the moved recipe";
    const std::string used = usedFigures();

    // A click on "Add" is refused over the moved recipe, which it would replace.
    click(&w->Label2[139]);
    EXPECT_EQ(w->ModeLabel, 65);
    EXPECT_EQ(adjustedFigures(), moved);
    // The addition page itself, as the mode shows it over what stood there.
    w->Label2_Click(139);
    ASSERT_EQ(w->ModeLabel, 139);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(textOf(w->Text1[17 + r]), "-") << r;
    EXPECT_EQ(adjustedFigures(), "- / - / -");
    EXPECT_EQ(usedFigures(), used);
    EXPECT_EQ(w->Label2[27].backColour(), QColor(100, 100, 100)) << "no adjusted swatch";
    EXPECT_EQ(pixelsIn(15), 0) << "no marker of an adjusted recipe";
    EXPECT_EQ(pixelsIn(12), 0) << "no direction line";
    EXPECT_GT(pixelsIn(9), 0) << "the used recipe's marker";
    for (int k = 0; k < 72; ++k) EXPECT_EQ(textOf(w->Label5[k]), "") << "trial cell " << k;
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(w->Label4[r - 1]), JobDyes[r - 1]) << r;
    EXPECT_NE(textOf(w->Label18[0]) + textOf(w->Label18[1]) + textOf(w->Label18[2]), "") << "the additions";

    // "0" in addition mode: the adjusted recipe is the used one again, described as such.
    click(&w->Command1[23]);
    EXPECT_EQ(adjustedFigures(), usedFigures());
    EXPECT_GT(pixelsIn(15), 0);
    EXPECT_NE(textOf(w->Label5[0]), "");
}

}  // namespace
}  // namespace tinctor::huecircle::test
