// The colour description window in the real program, on what the main window shows: it opens
// on the grid's recipe as it stands (a correction just confirmed in the correction window
// included) and its LIST or OK hands back only what it showed; OK, which also saves the job,
// waits with the recipe on screen until the job has a colour number; and the figure it shows
// beside the absorption switch is its own K/S ratio over 430-670 nm, not a second
// "Absorption" beside the main window's.
#include <QApplication>
#include <cmath>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "engine/recipes/absorption_multiplier.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"

namespace tinctor::app::readme {
namespace {

class DescriptionHandBack : public ReadmeWalk {
protected:
    huecircle::DCH3131* openDescription() {
        auto* d = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
        EXPECT_TRUE(d);
        return d;
    }
    std::vector<std::string> gridCorrected() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(main->Label8[35 + r]));
        return out;
    }
    // The last job record of the month the main window saves into.
    engine::JobRecord lastJob() const {
        const fs::path jobs = engine::jobFilePath(main->SaveBook, main->SaveMonthId);
        const std::vector<uint8_t> bytes = testing::readBytes(jobs);
        EXPECT_GE(bytes.size(), engine::JobRecord::Size);
        return engine::JobRecord::decode(
            platform::ConstBytes(bytes.data() + bytes.size() - engine::JobRecord::Size, engine::JobRecord::Size));
    }
    static bool magenta(QWidget* w) { return ui::backColour(w) == ui::qb(ui::RefusalColour); }
    // The colourist goes back to the description window (it becomes the active one).
    static void back(QWidget* window) {
        window->activateWindow();
        for (int k = 0; k < 5; ++k) QApplication::processEvents();
    }
};

TEST_F(DescriptionHandBack, OpensOnTheCorrectionJustConfirmedAndListSavesWhatItShowed) {
    firstMatch();
    QWidget* correction = clickOpens(captioned(main, "Adjust", Where::Bottom));
    ASSERT_TRUE(correction);
    testing::click(button(correction, "Line"));
    testing::click(button(correction, "OK"));
    settleMain();
    ASSERT_FALSE(correction->isVisible());
    const std::vector<std::string> confirmed = gridCorrected();
    ASSERT_NE(confirmed[0], "");

    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(numberOf(d->Text1[17 + r]), std::atof(confirmed[static_cast<std::size_t>(r - 1)].c_str()), 5e-6)
            << "row " << r << ": the adjusted column starts as the grid's corrected recipe";
    std::vector<double> shown;
    for (int r = 1; r <= 3; ++r) shown.push_back(numberOf(d->Text1[17 + r]));

    testing::click(button(d, "LIST"));  // printing on: LIST ends in OK, and the job is saved
    settleMain();
    EXPECT_FALSE(d->isVisible());
    const engine::JobRecord job = lastJob();
    EXPECT_EQ(job.ColourNumber.substr(0, 6), "BR-001");
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(job.Amounts[r], shown[static_cast<std::size_t>(r - 1)], 5e-6)
            << "row " << r << ": saved with what the window showed, the confirmed correction";
}

TEST_F(DescriptionHandBack, OkWithoutAColourNumberWaitsWithTheRecipeOnScreen) {
    firstMatch();
    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    testing::click(&d->Command1[1]);  // "+" on the first row: the adjusted recipe moved by hand
    testing::click(&d->Command1[1]);
    const std::string moved = textOf(d->Text1[18]);
    // The colour number emptied in the main window while the description window is open.
    type(boxUnder("Colour no."), "");
    const fs::path jobs = engine::jobFilePath(main->SaveBook, main->SaveMonthId);
    const auto jobsBefore = fs::exists(jobs) ? fs::file_size(jobs) : 0;

    back(d);
    QWidget* ok = button(d, "OK");
    QWidget* end = button(d, "End");
    ASSERT_TRUE(ok && end);
    testing::click(ok);
    settleMain();
    EXPECT_EQ(fs::exists(jobs) ? fs::file_size(jobs) : 0, jobsBefore) << "nothing saved";
    // A window that closed at the refused OK has nothing left to look at: the test stops here.
    ASSERT_TRUE(d->isVisible()) << "the recipe stays on screen";
    EXPECT_TRUE(magenta(ok));
    EXPECT_EQ(textOf(d->Text1[18]), moved);
    testing::click(end);
    EXPECT_TRUE(d->isVisible()) << "End does not drop the moved recipe either";

    type(boxUnder("Colour no."), "BR-002");
    EXPECT_FALSE(magenta(ok)) << "the refusal goes with its cause";
    back(d);
    testing::click(ok);
    settleMain();
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(fs::file_size(jobs), jobsBefore + engine::JobRecord::Size);
    const engine::JobRecord job = lastJob();
    EXPECT_EQ(job.ColourNumber.substr(0, 6), "BR-002");
    EXPECT_NEAR(job.Amounts[1], std::atof(moved.c_str()), 5e-6);
}

// One dyeing, one "Absorption": the main window's and the correction window's figures are the
// one routine's; the description window's figure beside its switch is captioned as the K/S
// ratio over 430-670 nm, the figure its correction search applies, and equals that ratio
// worked out here from the dyeing; its addition search applies the absorption multiplier.
TEST_F(DescriptionHandBack, OneAbsorptionFigureAndTheKsRatioUnderItsOwnCaption) {
    firstMatch();
    const double mainFigure = numberOf(main->Label1[97]);
    ASSERT_GT(mainFigure, 0);
    auto* correction = clickOpens(captioned(main, "Adjust", Where::Bottom));
    ASSERT_TRUE(correction);
    auto* cw = dynamic_cast<ui::Form*>(correction);
    ASSERT_TRUE(cw);
    EXPECT_NEAR(numberOf(*cw->control("Label2", 87)), mainFigure, 0.0015) << "the correction window's figure";
    testing::click(button(correction, "END"));
    settleMain();

    huecircle::DCH3131* d = openDescription();
    ASSERT_TRUE(d);
    EXPECT_FALSE(shows(d, "Absorption")) << "no second figure under the main window's caption";
    EXPECT_EQ(textOf(d->Label2[38]), "K/S 430-670");
    // The ratio by hand: the dyed recipe's unit K/S over 430-670 nm against the dyed sample's
    // dye K/S there, from the engine's matrix of the recipe the window describes.
    auto& s = engine::shared();
    double predicted = 0, measured = 0;
    for (int r = 1; r <= 9; ++r)
        if (s.RecipeLevelConcentrations[r] > 0 && numberOf(d->Text1[8 + r]) > 0)
            for (int i = 4; i <= 28; ++i)
                predicted += numberOf(d->Text1[8 + r]) / s.RecipeLevelConcentrations[r] * s.UnitKsMatrix[31 * r + i];
    for (int i = 4; i <= 28; ++i) {
        const double r = s.BatchReflectance[i] / 100.0;
        const double dye = (1 - r) * (1 - r) / (2 * r) * s.KsWeights[i] - s.SubstrateKs[i];
        if (dye > 0) measured += dye;
    }
    ASSERT_GT(measured, 0);
    EXPECT_NEAR(numberOf(d->Label2[66]), predicted / measured, 0.006);
    testing::click(captioned(d, "Add", Where::Bottom));
    ASSERT_EQ(d->ModeLabel, 139);
    EXPECT_NEAR(d->LastAddition.multiplier, mainFigure, 0.0015) << "the addition search's multiplier is the main window's";
    EXPECT_EQ(textOf(d->Label2[66]), "-") << "no K/S ratio on the addition page";
}

}  // namespace
}  // namespace tinctor::app::readme
