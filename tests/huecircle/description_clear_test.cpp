// The workbench's clear, as a demonstration recipe of the second series runs it: nothing of the
// recipe shown before stays, the predicted sample's differences and MI included.
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "colour/measurement_archive.h"
#include "colour/measurement_record.h"
#include "tests/huecircle/demo_yellow_job.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::huecircle::test {
namespace {

// The demo material, a standard of one of its dyes and a dyed sample a little lighter, a recipe
// of that dye and two others; the illuminant mode runs at opening.
class Clear : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::startOnDemoMaterial(demo));
        putDemoYellowJob(demo);
        auto& s = shared();
        s.DescriptionMode = 1;
        fillArchive(2778, 2782);
        ui::setRecipeGrid(&grid);
        w = std::make_unique<DCH3131>();
        w->Show();
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
    }
    // Archive records 2779..2782 hold curves of the demo's first dye at four depths.
    void fillArchive(int32_t held, int32_t last) {
        const std::string dataRoot = "D:\\ZQ18VRL";
        std::filesystem::create_directories(colour::archiveIndexPath(dataRoot).parent_path());
        testing::writeBytes(colour::archiveIndexPath(dataRoot),
                            std::vector<uint8_t>(colour::ArchiveIndexRecordBytes, ' '));
        testing::writeBytes(colour::archiveFilePath(dataRoot, 1),
                            std::vector<uint8_t>(static_cast<std::size_t>(held) * colour::MeasurementRecordBytes, 0));
        for (int32_t n = held + 1; n <= last; ++n) {
            colour::MeasurementRecord record;
            colour::putRecordCurve(record,
                                   tools::demoLevelCurve(demo, demo.dyes.front(), 0.5f + 0.1f * static_cast<float>(n - held)));
            ASSERT_EQ(tools::archiveMeasurement(dataRoot, record, platform::DateTime{}), n);
        }
    }
    testing::TempRoot root;
    tools::DemoMaterial demo;
    GridRecord grid;
    std::unique_ptr<DCH3131> w;
};

TEST_F(Clear, ARecipeLoadedAfterOneWithAPredictedSampleShowsNoneOfItsFigures) {
    // The illuminant mode showed the predicted sample's differences under six illuminants and
    // its MI beside those of the dyed sample.
    ASSERT_EQ(w->ModeLabel, 65);
    for (int k = 93; k <= 98; ++k) ASSERT_NE(textOf(w->Label2[k]), "") << k;
    ASSERT_NE(textOf(w->Label2[41]), "");
    w->Label2[32].setCaption("120");
    w->Label6[0].setCaption("85");
    w->Label2[49].setCaption("97.5");
    // Preset 11, second series (standard 2779, sample 2781): the window is cleared, then the
    // line mode runs, which shows the dyed sample's column only.
    click(&w->Label22[10]);
    EXPECT_EQ(textOf(w->Text1[0]), "Y");
    for (int k = 93; k <= 98; ++k) EXPECT_EQ(textOf(w->Label2[k]), "") << k;
    EXPECT_EQ(textOf(w->Label2[41]), "");
    EXPECT_EQ(textOf(w->Label2[32]), "100");
    EXPECT_EQ(textOf(w->Label2[49]), "-");
    // The figures the line mode shows are those of the new recipe.
    for (int k = 81; k <= 86; ++k) EXPECT_NE(textOf(w->Label2[k]), "") << k;
}

}  // namespace
}  // namespace tinctor::huecircle::test
