// A colour description round end to end: the main window measures a standard and a dyed
// sample through the stand-in measuring program, its adjust button opens the colour
// description workbench, the adjusted recipe is moved by a wanted total difference, confirm
// fills the main window's corrected-recipe column and the main window's next activation
// saves the job round. The stand-in's archive numbers these measurements 2804 and 2805, the
// standard and sample of the first demonstration recipe.
#include "colour/measurement_archive.h"
#include "colour/hue_circle_difference.h"
#include "engine/jobs/job_archive.h"
#include "huecircle/description_window.h"
#include "huecircle/registration.h"
#include "tests/app/description_workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

using engine::shared;
using huecircle::DCH3131;

class DescriptionRound : public description_workflow::DescriptionWorkflow {
protected:
    void TearDown() override {
        if (DCH3131* d = huecircle::descriptionWindow(); d->isVisible()) testing::click(&d->Command1[0]);
        DescriptionWorkflow::TearDown();
    }
    DCH3131& openDescription() {
        testing::click(&w->Command1[AdjustButton]);
        DCH3131* d = huecircle::descriptionWindow();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(w->isMinimized());
        return *d;
    }
};

TEST_F(DescriptionRound, AMoveByTheWantedTotalIsConfirmedIntoTheCorrectedRecipeAndSaved) {
    presizeArchive();
    measureRound();
    DCH3131& d = openDescription();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(d.Text1[r - 1]), standardDyes()[size_t(r - 1)].name) << r;
    EXPECT_EQ(d.ModeLabel, 65);  // handed over in adjust mode: the illuminant mode
    EXPECT_EQ(textOf(d.Label2[102]), textOf(w->Label1[13]));
    // The correction page of that mode: the curves point by point, and a dyeing 10 % weak
    // corrected upward in every row; the differences under the six illuminants are shown and
    // the illuminant in force is D65 again.
    for (int i = 1; i <= 31; i += 10) {
        EXPECT_NEAR(std::stod(textOf(d.Label12[i - 1])), standard[i], 0.0051) << i;
        EXPECT_NEAR(std::stod(textOf(d.Label13[i - 1])), sample[i], 0.0051) << i;
    }
    for (int r = 1; r <= 3; ++r) EXPECT_GT(d.AdjustedAmounts[r], numberOf(d.Text1[8 + r])) << r;
    for (int j = 87; j <= 92; ++j) EXPECT_GT(numberOf(d.Label2[j]), 0.0) << j;
    EXPECT_NE(textOf(d.Label2[100]), "");
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);

    // A click on the diagram's centre gives the hue 270 (blue); then the wanted total rises
    // by one step of 0.05 from 1.00.
    d.Text1[27].setText("1.00");
    d.Text1[28].setText("0");
    testing::click(d.Picture1);
    ASSERT_NE(d.ClickedHue, colour::HueCircleNoResult);
    d.Text1[27].setText("1.00");
    testing::click(&d.Command1[19]);
    float chromatic = 0, depthPart = 0, total = 0;
    colour::SolidColourDifference(d.UsedPoint.H, d.UsedPoint.C, d.UsedPoint.D, d.AdjustedPoint.H, d.AdjustedPoint.C,
                                  d.AdjustedPoint.D, chromatic, depthPart, total);
    EXPECT_NEAR(total, 1.05, 0.011);
    std::vector<std::string> adjusted;
    for (int r = 1; r <= 3; ++r) adjusted.push_back(textOf(d.Text1[17 + r]));
    EXPECT_NE(adjusted[0] + adjusted[1] + adjusted[2], "");

    testing::click(&d.Command1[24]);  // confirm
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(w->isMinimized());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(w->Label8[35 + r]), adjusted[size_t(r - 1)]) << r;
        EXPECT_EQ(textOf(w->Text1[6 + r]), standardDyes()[size_t(r - 1)].name) << r;
    }
    EXPECT_EQ(shared().DescriptionMode, 1);

    // The next activation takes adjust mode and saves the job round: one job record more.
    ASSERT_FALSE(w->SaveMonthId.empty());
    const fs::path jobs = engine::jobFilePath(w->SaveBook, w->SaveMonthId);
    const auto before = fs::exists(jobs) ? fs::file_size(jobs) : 0;
    w->noteActivated();
    ASSERT_TRUE(fs::exists(jobs));
    EXPECT_EQ(fs::file_size(jobs), before + engine::JobRecord::Size);
    EXPECT_EQ(shared().DescriptionMode, 0);
    EXPECT_EQ(textOf(w->Label6[0]), "DS-2804");
}

// A running dyeing short of 20 % of the red dye, measured in addition mode: the workbench
// opens on its addition page, and confirm puts the additions into the main window's
// addition column.
TEST_F(DescriptionRound, TheAdditionPageOfADyeingShortOfOneDyeFillsTheAdditionColumn) {
    float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f}, short_[3];
    for (int r = 0; r < 3; ++r) amounts[r] = short_[r] = standardDyes()[size_t(r)].amount;
    short_[1] *= 0.8f;
    // Standard and sample mixed over the levels the search picks for the recipe dyed, with
    // both in place (a few rounds of agreement).
    for (int round = 0; round < 4; ++round) {
        standard = dyeing(levels, amounts, 1.0);
        sample = dyeing(levels, short_, 1.0);
        auto& st = shared();
        const auto saved = st;
        for (int r = 1; r <= 9; ++r) {
            st.RecipeDyeNames[r] = r <= 3 ? standardDyes()[size_t(r - 1)].name : "";
            st.RecipeConcentrations[r] = r <= 3 ? amounts[r - 1] : 0.0f;
        }
        st.StandardReflectance = standard;
        st.BatchReflectance = sample;
        engine::BuildKsMatrix();
        for (int r = 1; r <= 3; ++r) levels[r - 1] = st.RecipeLevelConcentrations[r];
        st = saved;
    }
    measure(StandardButton, standard);
    typeRecipe(amounts);
    type(0, "DS-ADD");
    testing::click(&w->Label1[57]);  // addition mode
    ASSERT_EQ(w->WorkingMode, 2);
    measure(SampleButton, sample);
    DCH3131& d = openDescription();
    EXPECT_EQ(d.ModeLabel, 139);
    EXPECT_EQ(shared().DescriptionMode, 2);
    const engine::AdditionResult& a = d.LastAddition;
    // The red row gets about the missing 20 % (times the multiplier); the others far less.
    const double missing = 0.2 * amounts[1];
    EXPECT_NEAR(a.additions[2] / a.multiplier, missing, 0.15 * missing);
    EXPECT_LT(std::abs(a.additions[1] / a.multiplier), 0.3 * missing);
    EXPECT_LT(std::abs(a.additions[3] / a.multiplier), 0.3 * missing);
    EXPECT_NE(textOf(d.Label18[1]), "");
    const double multiplier = a.multiplier;
    testing::click(&d.Command1[24]);
    EXPECT_FALSE(d.isVisible());
    // The main window's addition column against the amount worked by hand: the missing 20 %
    // of the red dye on its row, far less on the others.
    EXPECT_NEAR(numberOf(w->Label8[1]) / multiplier, missing, 0.15 * missing);
    EXPECT_LT(std::abs(numberOf(w->Label8[0]) / multiplier), 0.3 * missing);
    EXPECT_LT(std::abs(numberOf(w->Label8[2]) / multiplier), 0.3 * missing);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(numberOf(w->Label8[r - 1]), a.additions[r], 1e-4) << "the addition handed back is the one found, row " << r;
}

TEST_F(DescriptionRound, TheFirstPresetShowsTheMeasurementsNumbered2804And2805) {
    presizeArchive();
    measureRound();
    DCH3131& d = openDescription();
    // Other curves in memory: the preset must read its own from the archive, and keeps them
    // as the window's own (the job's curves stay in place for the main window).
    shared().StandardReflectance = Curve{};
    shared().BatchReflectance = Curve{};
    testing::click(&d.Label9[3]);  // widened: the presets are in view
    testing::click(&d.Label17[0]);
    EXPECT_EQ(ui::backColour(&d.Label17[0]), ui::qb(11));
    for (int i = 1; i <= 31; ++i) {
        EXPECT_NEAR(d.Demonstration.standard[i], standard[i], 0.006) << i;
        EXPECT_NEAR(d.Demonstration.sample[i], sample[i], 0.006) << i;
        EXPECT_EQ(shared().StandardReflectance[i], 0.0f) << i;
    }
    EXPECT_EQ(textOf(d.Text1[0]) + textOf(d.Text1[1]) + textOf(d.Text1[2]), "Y3R3B3");
}

}  // namespace
}  // namespace tinctor::mainwindow::test
