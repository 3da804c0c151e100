// A demonstration recipe of the colour description window is the window's own, never the job's:
// it shows a standard and a sample of the measurement archive without putting them in place of
// the job's curves the main window computes with, and OK hands none of it over (refused, the
// job's recipe stays in the main window). The stand-in's archive numbers the round's
// measurements 2804 and 2805, the standard and sample of the first demonstration recipe.
#include "colour/measurement_archive.h"
#include "huecircle/description_window.h"
#include "huecircle/registration.h"
#include "tests/app/description_workflow_fixture.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow::test {
namespace {

using engine::shared;
using huecircle::DCH3131;

class DescriptionDemonstration : public description_workflow::DescriptionWorkflow {
protected:
    void TearDown() override {
        if (DCH3131* d = huecircle::descriptionWindow(); d->isVisible()) d->hide();
        DescriptionWorkflow::TearDown();
    }
    std::vector<std::string> grid() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r)
            for (QWidget* cell : {static_cast<QWidget*>(&w->Text1[6 + r]), static_cast<QWidget*>(&w->Text1[15 + r]),
                                  static_cast<QWidget*>(&w->Text1[24 + r]), static_cast<QWidget*>(&w->Label8[35 + r])})
                out.push_back(textOf(*cell));
        return out;
    }
};

TEST_F(DescriptionDemonstration, ADemonstrationKeepsTheJobsCurvesAndItsOkHandsNothingOver) {
    presizeArchive();
    measureRound();
    const Curve jobStandard = shared().StandardReflectance, jobSample = shared().BatchReflectance;
    const auto jobNames = shared().RecipeDyeNames;
    const std::vector<std::string> jobGrid = grid();
    testing::click(&w->Command1[AdjustButton]);
    DCH3131* d = huecircle::descriptionWindow();
    ASSERT_TRUE(d->isVisible());

    testing::click(&d->Label9[3]);  // widened: the demonstration recipes are in view
    testing::click(&d->Label17[0]);
    ASSERT_EQ(textOf(d->Text1[0]) + textOf(d->Text1[1]) + textOf(d->Text1[2]), "Y3R3B3") << "the demonstration shows";
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(shared().StandardReflectance[i], jobStandard[i]) << "the job's standard, point " << i;
        EXPECT_EQ(shared().BatchReflectance[i], jobSample[i]) << "the job's dyed sample, point " << i;
    }
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(shared().RecipeDyeNames[r], jobNames[r]) << r;

    testing::click(&d->Command1[24]);  // OK
    EXPECT_TRUE(d->isVisible()) << "OK over a demonstration is refused";
    EXPECT_TRUE(ui::showsRefusalLook(d->Command1[24]));
    EXPECT_EQ(shared().SharedFlags[1], 0) << "nothing sent back";
    w->noteActivated();
    EXPECT_EQ(grid(), jobGrid) << "the job's recipe stays in the main window";
    EXPECT_FALSE(d->holdsUnfiledWork()) << "a demonstration is no work of the colourist's: END leaves";
    testing::click(&d->Command1[0]);
    EXPECT_FALSE(d->isVisible());
}

}  // namespace
}  // namespace tinctor::mainwindow::test
