// Back in the main window after a tool window, end to end on the demo material with the
// stand-in measuring program: a recipe written into the grid brings its own weighed amounts,
// percentages, price and three-dye figures; an activation that finds nothing changed leaves
// every figure alone, and one after a dye-file change gives what VRL gives; the description
// window never saves the job while it is open and hands nothing into another job; the END of a
// tool window closes that window only; no negative amount reaches the grid; a measurement of
// the dilution series leaves the job's standard; clearing leaves no figure of the last job.
#include "concept/concept_window.h"
#include "concept/registration.h"
#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/ks_ladder.h"
#include "dyedata/ks_registration.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/jobs/job_archive.h"
#include "huecircle/description_window.h"
#include "huecircle/registration.h"
#include "search/combination_counter.h"
#include "search/registration.h"
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

using engine::shared;

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Clear = 20, CorrectionButton = 3,
              ConversionButton = 24, DescriptionButton = 28, AdjustMode = 20;

class BackInMainWindow : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        correction::registerCorrectionWindows();
        conversion::registerConversionWindows();
        huecircle::registerDescriptionWindow();
        concepts::registerConceptWindow();
        dyedata::registerKsTableWindows();
        search::registerSearchWindows();
        ui::windows().EndProgram = [this] { ++programEnds; };
    }
    void TearDown() override {
        if (huecircle::DCH3131* d = huecircle::descriptionWindow(); d && d->isVisible()) testing::click(&d->Command1[0]);
        correction::releaseCorrectionWindows();
        conversion::releaseConversionWindows();
        huecircle::releaseDescriptionWindow();
        concepts::releaseConceptWindow();
        dyedata::ksTableWindows() = {};
        search::searchWindows().reset();
        RecipeWorkflow::TearDown();
    }

    // A standard of the three demo dyes, their amounts typed, 10 kg of fabric, adjust mode and
    // a dyeing 10 % weak: the main window's own correction stands on the screen.
    void correctedJob() {
        float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
        measure(StandardButton, standardCurve());
        for (int r = 1; r <= 3; ++r) {
            type(6 + r, standardDyes()[size_t(r - 1)].name);
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", amounts[r - 1]);
            type(15 + r, text);
            dyed[r - 1] = amounts[r - 1];
        }
        type(0, "BR-001");
        type(3, "10");
        testing::click(&w->Label1[AdjustMode]);
        ASSERT_EQ(w->WorkingMode, 1);
        measure(SampleButton, dyeing(levels, amounts, 0.9f));
        ASSERT_TRUE(colour::isPresent(shared().BatchReflectance));
        testing::click(&w->Command1[Vrl]);
        ASSERT_GT(numberOf(w->Label8[27]), 0) << "the main window's own weighed amount";
    }
    // The user works in `tool`, then comes back to the main window: its activation runs.
    void backFrom(ui::Form& tool) {
        tool.noteActivated();
        w->noteActivated();
    }
    correction::KSSKSS& openCorrection() {
        testing::click(&w->Command1[CorrectionButton]);
        correction::KSSKSS* k = correction::correctionWindow();
        EXPECT_TRUE(k->isVisible());
        return *k;
    }
    // Everything the grid, the evaluation panel and the figures around them show.
    std::vector<std::string> screenFigures() {
        std::vector<std::string> t;
        for (int i = 7; i <= 24; ++i) t.push_back(textOf(w->Text1[i]));
        for (int i : w->Label8.indices()) t.push_back("Label8(" + std::to_string(i) + ") " + textOf(w->Label8[i]));
        for (int i : {13, 16, 17, 19, 21, 28, 55, 97, 99, 105, 140}) t.push_back(textOf(w->Label1[i]));
        for (int i = 0; i <= 30; ++i) t.push_back(textOf(w->Label17[i]) + "|" + textOf(w->Label20[i]));
        return t;
    }
    // The weighed amount of each row for 10 kg (the unit in kg: grams = 1000 x 10 x c / 100),
    // the corrected recipe in percent of the dyed amount in the grid, and the price of the
    // corrected recipe (sum of c / 100 x price per kg), by hand.
    void expectFiguresOfCorrectedColumn() {
        double price = 0;
        for (int r = 1; r <= 3; ++r) {
            const double c = numberOf(w->Label8[35 + r]);
            ASSERT_GT(c, 0) << r;
            EXPECT_NEAR(numberOf(w->Label8[26 + r]), 1000.0 * 10 * c / 100, 0.0051) << "weighed g of row " << r;
            // Whole percent of the dyed amount.
            EXPECT_EQ(textOf(w->Label8[82 + r]).find('.'), std::string::npos) << r;
            EXPECT_NEAR(numberOf(w->Label8[82 + r]), c / numberOf(w->Text1[15 + r]) * 100, 0.5001)
                << "\"100\" of row " << r;
            price += c / 100 * standardDyes()[size_t(r - 1)].price;
        }
        EXPECT_NEAR(numberOf(w->Label1[55]), price, 0.0051);
    }

    float dyed[3] = {};
    int programEnds = 0;
};

TEST_F(BackInMainWindow, TheCorrectionWindowsRecipeComesWithItsOwnGramsPercentagesAndPrice) {
    correctedJob();
    const std::string ownGrams = textOf(w->Label8[27]);
    correction::KSSKSS& k = openCorrection();
    for (int i = 0; i < 3; ++i) testing::click(&k.Command1[1]);  // "+" on row 1
    std::vector<std::string> corrected;
    for (int r = 0; r < 3; ++r) corrected.push_back(textOf(k.Label16[r]));
    testing::click(&k.Command1[23]);  // OK
    ASSERT_FALSE(k.isVisible());
    for (int r = 1; r <= 3; ++r) ASSERT_EQ(textOf(w->Label8[35 + r]), corrected[size_t(r - 1)]) << r;
    expectFiguresOfCorrectedColumn();
    EXPECT_NE(textOf(w->Label8[27]), ownGrams);
    for (int r = 1; r <= 3; ++r) {
        const double a = numberOf(w->Label8[r - 1]), p = a / numberOf(w->Text1[15 + r]) * 100;
        EXPECT_NEAR(numberOf(w->Label8[17 + r]), p, p >= 100 ? 0.5 : 0.051) << "\"+%\" of row " << r;
    }
    // The activation that takes the hand-over changes none of it.
    const auto handed = screenFigures();
    backFrom(k);
    EXPECT_EQ(screenFigures(), handed);
    expectNoNonNumbers();
}

TEST_F(BackInMainWindow, TheWorkbenchsRecipeComesWithItsOwnGramsAndThreeDyeFigures) {
    measure(StandardButton, standardCurve());
    for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
    type(3, "10");
    testing::click(&w->Command1[Vrl]);
    const std::string ownVrl = textOf(w->Label8[95]);
    testing::click(&w->Command1[ConversionButton]);
    conversion::SWAP9& b = *conversion::recipeWorkbench();
    ASSERT_TRUE(b.isVisible());
    const char* others[3] = {"Yellow 3R", "Rubine 5B", "Royal Blue R"};
    for (int r = 1; r <= 3; ++r) {
        ui::EntryBox& box = b.Text1[r + 17];
        box.onGotFocus();
        box.setText(others[r - 1]);
        box.onLostFocus();
    }
    testing::click(&b.Command1[1]);  // OK
    ASSERT_FALSE(b.isLoaded());
    for (int r = 1; r <= 3; ++r) {
        ASSERT_EQ(textOf(w->Text1[6 + r]), others[r - 1]);
        const double c = numberOf(w->Text1[15 + r]);
        ASSERT_GT(c, 0) << r;
        EXPECT_NEAR(numberOf(w->Label8[26 + r]), 1000.0 * 10 * c / 100, 0.0051) << "weighed g of row " << r;
    }
    // The three-dye figures are those of the dyes now in rows 1-3: what VRL shows for them.
    const std::string handedVrl[3] = {textOf(w->Label8[95]), textOf(w->Label8[96]), textOf(w->Label8[97])};
    EXPECT_NE(handedVrl[0], ownVrl);
    testing::click(&w->Command1[Vrl]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(handedVrl[i], textOf(w->Label8[95 + i])) << i;
}

TEST_F(BackInMainWindow, APlainActivationLeavesTheJobAndAfterADyeFileChangeGivesWhatVrlGives) {
    correctedJob();
    correction::KSSKSS& k = openCorrection();
    testing::click(&k.Command1[1]);
    testing::click(&k.Command1[23]);
    backFrom(k);  // takes the hand-over
    ASSERT_EQ(shared().SharedFlags[1], 0);
    const auto handed = screenFigures();
    ASSERT_NE(textOf(w->Label1[13]), "");

    // The concept pages opened and closed: nothing the calculation depends on changed.
    testing::click(&w->Command1[26]);
    concepts::MODZQ* pages = concepts::conceptWindow();
    ASSERT_TRUE(pages->isVisible());
    pages->noteActivated();
    pages->Unload();
    w->noteActivated();
    EXPECT_EQ(screenFigures(), handed) << "no new prediction, the evaluation stays";

    // The dye files changed meanwhile: the activation recalculates, exactly as VRL does.
    testing::click(&w->Command1[26]);
    pages->noteActivated();
    engine::raiseDyeFileGeneration();
    pages->Unload();
    w->noteActivated();
    const auto activated = screenFigures();
    EXPECT_NE(activated, handed) << "recalculated";
    testing::click(&w->Command1[Vrl]);
    EXPECT_EQ(activated, screenFigures());
}

TEST_F(BackInMainWindow, TheDescriptionWindowOpenSavesNothingAndItsOkIntoAnotherJobIsRefused) {
    correctedJob();
    testing::click(&w->Command1[DescriptionButton]);
    huecircle::DCH3131* d = huecircle::descriptionWindow();
    ASSERT_TRUE(d->isVisible());
    ASSERT_FALSE(w->SaveMonthId.empty());
    const fs::path jobs = engine::jobFilePath(w->SaveBook, w->SaveMonthId);
    const auto sizeBefore = fs::exists(jobs) ? fs::file_size(jobs) : 0;

    // The main window brought back while the description window is open.
    backFrom(*d);
    EXPECT_EQ(fs::exists(jobs) ? fs::file_size(jobs) : 0, sizeBefore) << "nothing saved";
    EXPECT_EQ(textOf(w->Text1[0]), "BR-001");
    EXPECT_EQ(textOf(w->Text1[7]), standardDyes()[0].name) << "the job stays on the screen";

    // The main window goes on to a new job; the description window's OK is then refused.
    testing::click(&w->Command1[Clear]);
    const auto refusals = ui::windows().refusals.size();
    testing::click(&d->Command1[24]);
    EXPECT_TRUE(d->isVisible());
    EXPECT_GT(ui::windows().refusals.size(), refusals);
    EXPECT_EQ(rgbOf(ui::backColour(&d->Command1[24])), qbOf(ui::RefusalColour));
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(textOf(w->Text1[6 + r]), "") << r;
        EXPECT_EQ(textOf(w->Label8[35 + r]), "") << r;
    }
    EXPECT_EQ(shared().SharedFlags[1], 0);
}

TEST_F(BackInMainWindow, TheEndOfTheKsLadderAndOfTheCounterClosesOnlyThatWindow) {
    correctedJob();
    const auto job = screenFigures();
    testing::click(&w->Label9[0]);  // the K/S ladder
    dyedata::KSYRB* ladder = dyedata::ksTableWindows().ladder.get();
    ASSERT_TRUE(ladder && ladder->isVisible());
    testing::click(&ladder->Command1[0]);
    EXPECT_FALSE(ladder->isVisible());

    testing::click(&w->Command1[22]);  // the combination counter
    search::k1199* counter = search::searchWindows().counter.get();
    ASSERT_TRUE(counter && counter->isVisible());
    testing::click(&counter->Command1[1]);  // the yellow END
    EXPECT_FALSE(counter->isVisible());

    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(w->isVisible());
    backFrom(*counter);
    EXPECT_EQ(screenFigures(), job);
}

TEST_F(BackInMainWindow, AnAmountBelowZeroFromTheCorrectionWindowIsWrittenAsZero) {
    correctedJob();
    correction::KSSKSS& k = openCorrection();
    // The line search's answer for row 2 rounds below 0.
    k.Label16[1].setCaption("-0.00005");
    k.Label18[1].setCaption("-0.00001");
    testing::click(&k.Command1[23]);
    ASSERT_FALSE(k.isVisible());
    EXPECT_EQ(textOf(w->Label8[37]), "0");
    EXPECT_EQ(textOf(w->Label8[1]), "0");
    for (int r = 1; r <= 9; ++r)
        for (QWidget* cell : {static_cast<QWidget*>(&w->Label8[35 + r]), static_cast<QWidget*>(&w->Label8[r - 1]),
                              static_cast<QWidget*>(&w->Text1[15 + r])})
            EXPECT_GE(numberOf(*cell), 0.0) << textOf(*cell);
    EXPECT_EQ(textOf(w->Label8[28]), "") << "no weighed amount for row 2";
}

TEST_F(BackInMainWindow, ADilutionSeriesMeasurementLeavesTheJobsStandard) {
    correctedJob();
    const auto job = screenFigures();
    const Curve standard = shared().StandardReflectance;
    testing::click(&w->Label1[59]);  // "L": the dilution series
    dyedata::print48* series = dyedata::ksTableWindows().dilutionSeries.get();
    ASSERT_TRUE(series && series->isVisible());
    Curve patch;
    for (int i = 1; i <= 31; ++i) patch[i] = 20.0f + float(i);
    queueMeasurement(patch);
    testing::click(&series->Command1[2]);
    ASSERT_TRUE(series->Measurement);
    started.push_back(series->Measurement->programId());
    testing::awaitMeasurement(*series->Measurement);
    ASSERT_EQ(series->Measurement->state(), colour::MeasureState::Answered);
    EXPECT_NEAR(numberOf(series->Label8[0]), 21.0, 0.006) << "the window shows its own curve";
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(shared().StandardReflectance[i], standard[i]) << i;
    series->noteActivated();
    testing::click(&series->Command1[0]);
    w->noteActivated();
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(shared().StandardReflectance[i], standard[i]) << i;
    EXPECT_EQ(screenFigures(), job);
}

TEST_F(BackInMainWindow, ClearLeavesNoFigureOfTheLastJobAndACountBelongsToItsChoices) {
    correctedJob();
    ASSERT_NE(textOf(w->Label1[140]), "");
    ASSERT_NE(textOf(w->Label1[152]), "");
    testing::click(&w->Command1[Clear]);
    EXPECT_EQ(textOf(w->Label1[140]), "") << "the band-sum ratio";
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(textOf(w->Label1[151 + r]), "") << "level of row " << r;

    testing::click(&w->Command1[22]);
    search::k1199* counter = search::searchWindows().counter.get();
    ASSERT_TRUE(counter && counter->isVisible());
    testing::click(&counter->Command1[2]);  // count
    ASSERT_NE(textOf(counter->Label1[search::CounterCountLabel]), "");
    testing::click(&counter->Label4[3]);  // another number of dye slots
    EXPECT_EQ(textOf(counter->Label1[search::CounterCountLabel]), "");
}

}  // namespace
}  // namespace tinctor::mainwindow::test
