#pragma once
// The colour description window opened from the real main window over a job round: a standard
// and a dyeing that came out 10 % weak measured through the stand-in measuring program into an
// archive pre-sized so that the stand-in numbers them 2804 and 2805 (the standard and sample
// of the first demonstration recipe).
#include <string>
#include <vector>

#include "colour/measurement_archive.h"
#include "huecircle/description_window.h"
#include "huecircle/registration.h"
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test::description_workflow {

class DescriptionWorkflow : public RecipeWorkflow {
protected:
    static constexpr int StandardButton = 7, SampleButton = 5, AdjustButton = 28, AdjustMode = 20;

    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        huecircle::registerDescriptionWindow();
    }
    // A fixture closes the window its own way first.
    void TearDown() override {
        huecircle::releaseDescriptionWindow();
        RecipeWorkflow::TearDown();
    }
    // The archive pre-sized with 2803 numbers (a blank index record and blank measurements):
    // the round's measurements are 2804 and 2805.
    void presizeArchive() {
        const std::string root = DefaultDataRoot;
        fs::create_directories(colour::archiveIndexPath(root).parent_path());
        testing::writeBytes(colour::archiveIndexPath(root), std::vector<uint8_t>(colour::ArchiveIndexRecordBytes, ' '));
        testing::writeBytes(colour::archiveFilePath(root, 1), std::vector<uint8_t>(2803 * colour::MeasurementRecordBytes, 0));
    }
    // The job: a standard, the recipe and a dyeing 10 % weak measured in adjust mode.
    void measureRound() {
        float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
        standard = standardCurve();
        measure(StandardButton, standard);
        typeRecipe(amounts);
        type(0, "DS-2804");
        testing::click(&w->Label1[AdjustMode]);
        ASSERT_EQ(w->WorkingMode, 1);
        sample = dyeing(levels, amounts, 0.9);
        measure(SampleButton, sample);
        ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    }
    // The round's standard and dyeing as measured.
    Curve standard, sample;
};

}  // namespace tinctor::mainwindow::test::description_workflow
