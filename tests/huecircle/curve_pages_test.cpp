// The spectral pages on the demo material: the six-illuminant differences against CIELAB
// worked from the loaded tables, the triad page's rows, the absorption multiplier switch and
// the correction page without a dyed sample.
#include <cmath>
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "colour/three_dye_solve.h"
#include "platform/format_pattern.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/cie_reference.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/demo_material.h"

namespace tinctor::huecircle::test {
namespace {

class SpectralPages : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::startOnDemoMaterial(demo));
        auto& s = shared();
        // A standard of one dye; the recipe: that dye and two others, a fourth with an
        // amount, a fifth without.
        s.StandardReflectance = tools::demoLevelCurve(demo, dye("Golden Yellow GR"), 1.0f);
        const char* codes[5] = {"Golden Yellow GR", "Scarlet 2G", "Navy R", "Brown GR", "Royal Blue R"};
        const float amounts[5] = {0.8f, 0.1f, 0.05f, 0.2f, 0};
        for (int r = 1; r <= 5; ++r) s.RecipeDyeNames[r] = codes[r - 1], s.RecipeConcentrations[r] = amounts[r - 1];
        s.BatchReflectance = tools::demoLevelCurve(demo, dye("Golden Yellow GR"), 0.85f);
        s.DescriptionMode = 1;
        ui::setRecipeGrid(&grid);
        w = std::make_unique<DCH3131>();
        w->Show();
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
    }
    const tools::DemoDye& dye(const std::string& name) {
        for (const auto& d : demo.dyes)
            if (d.name == name) return d;
        ADD_FAILURE() << name;
        return demo.dyes.front();
    }
    testing::TempRoot root;
    tools::DemoMaterial demo;
    GridRecord grid;
    std::unique_ptr<DCH3131> w;
};

// CIE 1976 under the illuminant and observer in force, from the published CIE tables.
double deltaE(const colour::Curve& a, const colour::Curve& b) {
    const auto& c = colour::colorimetry();
    const auto p = testing::cieReferenceColour(a, c.CurrentIlluminant, c.CurrentObserver);
    const auto q = testing::cieReferenceColour(b, c.CurrentIlluminant, c.CurrentObserver);
    EXPECT_TRUE(p && q) << c.CurrentIlluminant;
    return p && q ? testing::cie76Difference(*p, *q) : -1;
}

TEST_F(SpectralPages, SixIlluminantDifferencesAgreeWithCielabAndTheIlluminantInForceStays) {
    auto& s = shared();
    auto& c = colour::colorimetry();
    c.CurrentIlluminant = colour::IlluminantA;
    ASSERT_TRUE(colour::loadWeightingTables());
    w->DE666(0, s.BatchReflectance);
    EXPECT_EQ(c.CurrentIlluminant, colour::IlluminantA);
    EXPECT_TRUE(c.TablesLoaded);
    const int16_t codes[6] = {6, 1, 10, 9, 8, 3};
    for (int j = 0; j < 6; ++j) {
        c.CurrentIlluminant = codes[j];
        ASSERT_TRUE(colour::loadWeightingTables());
        EXPECT_NEAR(std::stod(textOf(w->Label2[87 + j])), deltaE(s.StandardReflectance, s.BatchReflectance), 0.0051)
            << codes[j];
    }
    EXPECT_NE(textOf(w->Label2[100]), "");
    // The second column takes the predicted curve; without a curve nothing is written.
    w->Label2[93].setCaption("x");
    w->DE666(1, colour::Curve{});
    EXPECT_EQ(textOf(w->Label2[93]), "x");
}

TEST_F(SpectralPages, TheTriadPageSolvesRowsOneToThreeAndCopiesTheOthers) {
    w->TriadRow = 0;
    w->PRINT2();
    const auto& s = shared();
    EXPECT_EQ(s.TriadRows[10], 1);
    EXPECT_EQ(s.TriadRows[11], 2);
    EXPECT_EQ(s.TriadRows[12], 3);
    for (int k = 1; k <= 3; ++k) {
        const float solved = colour::threeDyeSolve().row(k)[4];
        EXPECT_EQ(textOf(w->Text1[17 + k]), platform::formatPattern(solved, "#0.00000")) << k;
        EXPECT_EQ(w->AdjustedAmounts[k], solved) << k;
    }
    EXPECT_EQ(textOf(w->Text1[21]), "0.2");  // row 4 keeps its used amount
    EXPECT_EQ(textOf(w->Text1[22]), "-");    // row 5 has none
    EXPECT_EQ(textOf(w->Label2[32]), "100");
    EXPECT_EQ(textOf(w->Label12[0]), platform::formatPattern(s.StandardReflectance[1], "#0.00"));
}

TEST_F(SpectralPages, WithoutTheAbsorptionMultiplierTheCorrectionsEnterUnscaled) {
    auto& s = shared();
    int16_t mode = 0;
    w->AbsorptionSwitch = 1;
    ASSERT_TRUE(w->P98765(mode));
    const std::string multiplier = textOf(w->Label2[66]);
    const double M = std::stod(multiplier);
    EXPECT_GT(std::abs(M - 1), 0.005) << M;  // a dyeing 15 % weak: the multiplier tells
    std::array<float, 4> scaled{};
    for (int r = 1; r <= 3; ++r) scaled[size_t(r)] = w->AdjustedAmounts[r] - s.RecipeConcentrations[r];
    w->AbsorptionSwitch = 0;
    mode = 0;
    ASSERT_TRUE(w->P98765(mode));
    EXPECT_EQ(textOf(w->Label2[66]), multiplier);  // the multiplier found is still shown
    for (int r = 1; r <= 3; ++r) {
        const double unscaled = w->AdjustedAmounts[r] - s.RecipeConcentrations[r];
        EXPECT_NEAR(scaled[size_t(r)], M * unscaled, 0.006 * std::abs(unscaled) + 1e-5) << r;
        if (r == 1) {
            EXPECT_GT(unscaled, 0.01);  // the weak dye is raised
        }
    }
    EXPECT_EQ(textOf(w->Label18[0]), "-");
}

TEST_F(SpectralPages, TheColourCorrectionWithoutADyedSampleFitsFromZeroAndLeavesTheDifferences) {
    auto& s = shared();
    s.BatchReflectance = colour::Curve{};
    for (int j = 87; j <= 98; ++j) w->Label2[j].setCaption("x");
    int16_t mode = 1;
    ASSERT_TRUE(w->P98765(mode));
    EXPECT_EQ(mode, 0);
    for (int j = 87; j <= 92; ++j) EXPECT_EQ(textOf(w->Label2[j]), "x") << j;
    // The fitted amounts themselves: the standard is Golden at 1 %.
    EXPECT_NEAR(w->AdjustedAmounts[1], 1.0, 0.15);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(s.RecipeConcentrations[r], 0.0f) << r;
}

}  // namespace
}  // namespace tinctor::huecircle::test

#include "engine/state/search_control.h"

namespace tinctor::huecircle::test {
namespace {

// Another search holding the engine: the correction page is left as it was and the mode
// label shows the refusal.
TEST_F(SpectralPages, WhileAnotherSearchRunsTheCorrectionPageStaysAsItWas) {
    w->Text1[18].setText("0.77");
    w->Label2[87].setCaption("x");
    engine::searchControl().Running = true;
    click(&w->Label2[65]);
    engine::searchControl().Running = false;
    EXPECT_EQ(ui::backColour(&w->Label2[65]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Text1[18]), "0.77");
    EXPECT_EQ(textOf(w->Label2[87]), "x");
}

}  // namespace
}  // namespace tinctor::huecircle::test

#include "engine/recipes/colour_difference_correction.h"

namespace tinctor::huecircle::test {
namespace {

// Nine dyes rank more three-dye groups than the table holds: it shows the first 18.
TEST_F(SpectralPages, MoreRankedTriadsThanRowsShowEighteen) {
    auto& s = shared();
    const char* nine[9] = {"Lemon Yellow 4G", "Golden Yellow GR", "Orange 3R", "Scarlet 2G", "Rubine 5B",
                           "Royal Blue R",    "Turquoise G",      "Brown GR",  "Navy R"};
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r] = nine[r - 1];
        w->Text1[r - 1].setText(nine[r - 1]);
        w->Text1[r + 8].setText("0.1");
    }
    click(&w->Label2[67]);  // the YRB mode ranks the groups
    platform::Bounded<int16_t, 0, 33> list;
    engine::TryCombinationsForHue(list);
    EXPECT_GT(list[0], 18);
    EXPECT_EQ(w->Triads.count, 18);
    for (int n = 0; n < 18; ++n) EXPECT_EQ(textOf(w->Label11[n]).size(), 3u) << n;
}

}  // namespace
}  // namespace tinctor::huecircle::test
