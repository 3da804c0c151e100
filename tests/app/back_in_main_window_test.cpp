// Back in the main window after a tool window, end to end on the demo material with the
// stand-in measuring program: a recipe written into the grid brings its own weighed amounts,
// percentages, price and three-dye figures; an activation that finds nothing changed leaves
// every figure alone (the dye database editor's choosing of a dye included, on a reloaded job
// too), and one after a saved change to a recipe dye's levels gives what VRL gives; a reloaded
// job shows no figure of the dyed sample it was taken off, and the correction window opened on
// it predicts its recipe; a dye-table pick is taken only from the opening it was asked for; the
// description
// window never saves the job while it is open and hands nothing into another job; the END of a
// tool window closes that window only; no negative amount reaches the grid, whether typed or
// found by the correction window's line search; a measurement of the dilution series, the
// basis curves, quality control or whiteness, and the candidate list's print, leave the job's
// standard and dyed sample; clearing and saving leave no figure of the last job.
#include "concept/concept_window.h"
#include "concept/registration.h"
#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "dyedata/basis_registration.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_editor.h"
#include "dyedata/registration.h"
#include "dyedata/ks_ladder.h"
#include "dyedata/ks_registration.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/jobs/job_archive.h"
#include "huecircle/description_window.h"
#include "huecircle/registration.h"
#include "library/registration.h"
#include "qc/index_windows_registration.h"
#include "qc/qc_window.h"
#include "qc/whiteness_window.h"
#include "search/combination_counter.h"
#include "search/dye_table.h"
#include "search/mi_list.h"
#include "search/registration.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "ui/refusal.h"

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
        dyedata::registerBasisAndAuxiliaryWindows();
        qc::registerQcWindows();
        qc::registerIndexWindows();
        library::registerLibraryWindow();
        dyedata::registerDyeDataWindows();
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
        dyedata::basisAndAuxiliaryWindows().reset();
        qc::releaseIndexWindows();
        qc::releaseQcWindows();
        library::releaseRecipeSheetWindow();
        library::releaseLibraryWindow();
        if (dyedata::zqma1* e = dyedata::dyeDataWindows().editor.get(); e && e->isVisible()) e->Unload();
        dyedata::dyeDataWindows().reset();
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

    // The job's standard and dyed sample, as the working state holds them and as the main
    // window shows them.
    struct JobCurves {
        Curve standard, sample;
        std::vector<std::string> screen;
    };
    JobCurves jobCurves() { return {shared().StandardReflectance, shared().BatchReflectance, screenFigures()}; }
    void expectJobCurves(const JobCurves& job, const char* when) {
        for (int i = 1; i <= 31; ++i) {
            EXPECT_EQ(shared().StandardReflectance[i], job.standard[i]) << when << ": standard at point " << i;
            EXPECT_EQ(shared().BatchReflectance[i], job.sample[i]) << when << ": dyed sample at point " << i;
        }
        EXPECT_EQ(screenFigures(), job.screen) << when;
    }
    // A measurement through the stand-in in a tool window, and the poll until it ends.
    void measureIn(std::unique_ptr<colour::MeasurementRequest>& request, QWidget& button, const Curve& curve) {
        queueMeasurement(curve);
        testing::click(&button);
        ASSERT_TRUE(request);
        started.push_back(request->programId());
        testing::awaitMeasurement(*request);
        ASSERT_EQ(request->state(), colour::MeasureState::Answered);
    }
    static Curve flatCurve(float from) {
        Curve c;
        for (int i = 1; i <= 31; ++i) c[i] = from + float(i);
        return c;
    }

    // SAVE, then the saved job clicked in the job list (the newest, at the top).
    void reloadSavedJob() {
        testing::click(&w->Command1[6]);
        ASSERT_EQ(textOf(w->Text1[0]), "") << "saved";
        testing::click(&w->Label6[0]);
        ASSERT_EQ(textOf(w->Text1[0]), "BR-001") << "reloaded";
    }
    // "Dye data", a click on the first dye of the editor's list, and `button` ("end" 0, or
    // the confirm 5) back to the main window, whose activation runs.
    void dyeEditorRoundTrip(int button) {
        testing::click(&w->Command1[19]);
        dyedata::zqma1* editor = dyedata::dyeDataWindows().editor.get();
        ASSERT_TRUE(editor && editor->isVisible());
        testing::click(&editor->Label8[0]);
        ASSERT_GE(editor->SelectedDye, 1) << "a dye chosen";
        testing::click(&editor->Command1[button]);
        ASSERT_FALSE(editor->isVisible());
        backFrom(*editor);
    }
    // A saved change to the stored levels of `dye`: every level's concentration a quarter
    // higher, so that each level stands for less dye than before.
    static void changeStoredLevels(const char* dye) {
        int32_t record = 0;
        int16_t material = 1;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::FindByName, record, dye, material));
        ASSERT_GT(record, 0);
        int changed = 0;
        for (int k = 1; k <= engine::LevelsPerDye; ++k) {
            int32_t level = record * engine::LevelsPerDye + k;
            colour::Curve curve;
            float c = 0;
            ASSERT_TRUE(engine::DyeLevelFile(engine::ReadRecord, level, curve, c, material));
            if (!(c > 0)) continue;
            c *= 1.25f;
            ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, level, curve, c, material));
            ++changed;
        }
        ASSERT_GT(changed, 0);
    }
    // A picture of `window` for looking at, kept when TINCTOR_SCREENSHOT_DIR names a folder.
    static void keepPicture(QWidget& window, const std::string& name) {
        const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
        if (!keep) return;
        EXPECT_TRUE(window.grab().save(QString::fromStdString(std::string(keep) + "/" + name + ".png")));
    }
    // The pixels of the main window's curve graph drawn in palette colour `n`.
    int graphPixels(int n) {
        const QImage& image = w->Picture1->image();
        const QRgb ink = ui::qb(n).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == ink;
        return count;
    }

    float dyed[3] = {};
    int programEnds = 0;
};

TEST_F(BackInMainWindow, ChoosingADyeInTheDyeEditorLeavesAReloadedJobAndASavedLevelChangeGivesWhatVrlGives) {
    correctedJob();
    reloadSavedJob();
    const auto reloaded = screenFigures();
    ASSERT_GT(numberOf(w->Text1[16]), 0) << "the recipe to dye next";
    for (int button : {0, 5}) {  // "end", then the confirm
        dyeEditorRoundTrip(button);
        EXPECT_EQ(screenFigures(), reloaded) << "editor button " << button << ": nothing predicted afresh";
    }
    // A saved change to a recipe dye's levels: the activation recalculates, as VRL does.
    changeStoredLevels("Red 3B");
    dyeEditorRoundTrip(0);
    const auto activated = screenFigures();
    EXPECT_NE(activated, reloaded) << "recalculated";
    testing::click(&w->Command1[Vrl]);
    EXPECT_EQ(activated, screenFigures());
}

TEST_F(BackInMainWindow, AReloadedJobShowsNoFigureOfTheDyedSampleItWaitsForAndItsRoundBringsItBack) {
    correctedJob();
    const std::string difference = textOf(w->Label1[13]);
    ASSERT_NE(difference, "");
    ASSERT_GT(graphPixels(12), 0) << "the dyed sample's curve on the graph";
    reloadSavedJob();
    keepPicture(*w, "main_window_reloaded_job");
    for (int p = 0; p <= 30; ++p) ASSERT_EQ(textOf(w->Label20[p]), "-") << p;
    EXPECT_EQ(graphPixels(12), 0) << "no curve of the dyed sample taken off the screen";
    EXPECT_GT(graphPixels(11), 0) << "the standard's curve";
    for (int i : {13, 16, 17, 19, 28}) EXPECT_EQ(textOf(w->Label1[i]), "") << "Label1(" << i << ")";
    // The weighed amounts are those of the recipe to dye next (10 kg: grams = 100 x c).
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(numberOf(w->Label8[26 + r]), 1000.0 * 10 * numberOf(w->Text1[15 + r]) / 100, 0.0051) << r;
    // Without a dyed sample the colour description refuses, showing the row it needs.
    testing::click(&w->Command1[DescriptionButton]);
    EXPECT_FALSE(huecircle::descriptionWindow() && huecircle::descriptionWindow()->isVisible());
    EXPECT_EQ(rgbOf(w->Label20[0].backColour()), qbOf(13));

    // Its round brings back the dyed sample, the dyed recipe and their evaluation.
    ASSERT_EQ(textOf(w->Label23[0]), difference) << "the round's total difference";
    testing::click(&w->Label18[0]);
    EXPECT_GT(numberOf(w->Label20[2]), 0);
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(numberOf(w->Text1[15 + r]), dyed[r - 1], 0.0051) << r;
    EXPECT_EQ(textOf(w->Label1[13]), difference) << "the evaluation of the round's dyeing";
    EXPECT_GT(graphPixels(12), 0) << "its curve on the graph";
    testing::click(&w->Command1[DescriptionButton]);
    ASSERT_TRUE(huecircle::descriptionWindow() && huecircle::descriptionWindow()->isVisible());
}

TEST_F(BackInMainWindow, TheCorrectionWindowOnAReloadedJobPredictsItsRecipeNeverTheBareSubstrate) {
    correctedJob();
    reloadSavedJob();
    float recipe[3];
    for (int r = 1; r <= 3; ++r) recipe[r - 1] = float(numberOf(w->Text1[15 + r]));
    correction::KSSKSS& k = openCorrection();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(textOf(k.Text1[s + 8]), "") << "nothing was dyed: no used amount in slot " << s;
        EXPECT_NEAR(numberOf(k.Text1[s + 17]), recipe[s - 1], 0.00001) << "the recipe stands as the correction of slot " << s;
    }
    // The prediction is the recipe's dyeing: the corrected recipe, made for a dyeing 10 %
    // weak, dyes about 10 % stronger than the standard, close in colour; the bare substrate
    // lies some 30 CMC units away.
    EXPECT_GT(numberOf(k.Label2[78]), 0.0);
    EXPECT_LT(numberOf(k.Label2[78]), 3.0) << "CMC of the prediction";
    EXPECT_GT(numberOf(k.Label2[76]), 100.0) << "strength of the prediction";
    EXPECT_LT(numberOf(k.Label2[76]), 125.0) << "strength of the prediction";
    keepPicture(k, "correction_window_reloaded_job");
    // A "+" is work; CLS drops it: the recipe as the job holds it stands again as the
    // corrections, predicted as at the opening.
    const std::string cmc = textOf(k.Label2[78]);
    testing::click(&k.Command1[1]);
    EXPECT_TRUE(k.holdsUnfiledWork());
    testing::click(&k.Command1[22]);
    EXPECT_FALSE(k.holdsUnfiledWork());
    for (int s = 1; s <= 3; ++s) EXPECT_NEAR(numberOf(k.Text1[s + 17]), recipe[s - 1], 0.00001) << s;
    EXPECT_EQ(textOf(k.Label2[78]), cmc);
    testing::click(&k.Command1[0]);  // END
}

TEST_F(BackInMainWindow, ADyeTablePickIsTakenOnlyFromTheOpeningItWasAskedFor) {
    measure(StandardButton, standardCurve());
    for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
    testing::click(&w->Command1[Vrl]);
    std::vector<std::string> grid;
    for (int i = 7; i <= 24; ++i) grid.push_back(textOf(w->Text1[i]));

    // The main window's dye table, ended without a pick.
    testing::click(&w->Command1[10]);
    search::TO25B* table = search::searchWindows().dyeTable.get();
    ASSERT_TRUE(table && table->isVisible());
    testing::click(&table->Command1[0]);  // END
    backFrom(*table);
    // Another window (the automatic search) opens the table: five dyes and OK.
    ASSERT_TRUE(ui::showForm("TO25B"));
    testing::click(&table->Command1[2]);  // the slots emptied
    for (int row = 3; row < 8; ++row) testing::click(&table->Label3[row]);
    ASSERT_EQ(table->pickCount(), 5);
    testing::click(&table->Command1[1]);  // OK
    ASSERT_EQ(shared().SelectionDyeRecords[0], 5);
    ASSERT_FALSE(table->isVisible());
    backFrom(*table);
    std::vector<std::string> after;
    for (int i = 7; i <= 24; ++i) after.push_back(textOf(w->Text1[i]));
    EXPECT_EQ(after, grid) << "the other window's pick does not reach the grid";

    // The main window's own opening still hands its pick over.
    testing::click(&w->Command1[10]);
    ASSERT_TRUE(table->isVisible());
    testing::click(&table->Command1[2]);
    testing::click(&table->Label3[5]);
    const std::string picked = textOf(table->Label4[5]);
    testing::click(&table->Command1[1]);
    backFrom(*table);
    EXPECT_EQ(textOf(w->Text1[7]), picked);
    EXPECT_EQ(textOf(w->Text1[8]), "");
}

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

    // The dye files were written meanwhile, but no record the calculation reads changed:
    // nothing to work out again.
    testing::click(&w->Command1[26]);
    pages->noteActivated();
    engine::raiseDyeFileGeneration();
    pages->Unload();
    w->noteActivated();
    EXPECT_EQ(screenFigures(), handed) << "a write that left the recipe dyes' records as they were";

    // A recipe dye's levels changed meanwhile: the activation recalculates, exactly as VRL does.
    testing::click(&w->Command1[26]);
    pages->noteActivated();
    changeStoredLevels("Red 3B");
    pages->Unload();
    w->noteActivated();
    const auto activated = screenFigures();
    EXPECT_NE(activated, handed) << "recalculated";
    // The job with its dyed sample is evaluated again, never predicted afresh: the dyed
    // recipe stays and the corrected recipe stands beside it.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_NEAR(numberOf(w->Text1[15 + r]), dyed[r - 1], 0.0051) << "the dyed recipe of row " << r;
        EXPECT_GT(numberOf(w->Label8[35 + r]), 0) << "a corrected amount in row " << r;
    }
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


TEST_F(BackInMainWindow, ABasisCurveMeasurementLeavesTheJobsStandardAndDyedSample) {
    correctedJob();
    const JobCurves job = jobCurves();
    testing::click(&w->Label9[2]);  // the 420 nm caption: the basis curves
    dyedata::YRB31* basis = dyedata::basisAndAuxiliaryWindows().basisCurves.get();
    ASSERT_TRUE(basis && basis->isVisible());
    basis->MeasurementOptions.timeLimitSeconds = 20;
    basis->noteActivated();
    measureIn(basis->Measurement, basis->Command1[2], flatCurve(20));
    EXPECT_EQ(textOf(basis->Label12[0]), "21.00") << "the window shows its own sample";
    expectJobCurves(job, "basis-curve window open");
    testing::click(&basis->Command1[0]);  // END
    ASSERT_FALSE(basis->isVisible());
    w->noteActivated();
    expectJobCurves(job, "basis-curve window closed");
}

TEST_F(BackInMainWindow, QualityControlAndWhitenessMeasurementsLeaveTheJobsStandardAndDyedSample) {
    correctedJob();
    const JobCurves job = jobCurves();
    testing::click(&w->Command1[4]);  // QC
    qc::qc* control = qc::qcWindow();
    ASSERT_TRUE(control && control->isVisible());
    control->MeasurementOptions.timeLimitSeconds = 20;
    control->noteActivated();
    control->Text1[0].setText("BR-001");
    measureIn(control->Measurement, control->Command2[3], flatCurve(30));
    EXPECT_NEAR(control->QcBatchCurve[1], 31.0, 0.006) << "the window's own batch";
    expectJobCurves(job, "QC window open");

    testing::click(&control->Label7[34]);  // the whiteness window
    qc::WIYI* white = qc::whitenessWindow();
    ASSERT_TRUE(white->isVisible());
    white->MeasurementOptions.timeLimitSeconds = 20;
    white->noteActivated();
    measureIn(white->Measurement, white->Command1[4], flatCurve(60));  // sample 1
    measureIn(white->Measurement, white->Command1[0], flatCurve(50));  // sample 2
    EXPECT_NEAR(white->Sample1[1], 61.0, 0.006);
    EXPECT_NEAR(white->Sample2[1], 51.0, 0.006);
    expectJobCurves(job, "whiteness window open");
    testing::click(&white->Command1[1]);  // END
    ASSERT_FALSE(white->isVisible());
    control->noteActivated();
    expectJobCurves(job, "whiteness window closed");

    // The batch measured here and the name typed are not filed: End is refused until Save files
    // them or "Cls" drops the standard's texts with the batches.
    testing::click(&control->Command1[0]);  // END
    ASSERT_TRUE(control->isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(control->Command1[0]));
    expectJobCurves(job, "QC window's End refused");
    testing::click(&control->Command1[4]);  // Cls
    testing::click(&control->Command1[0]);  // END
    ASSERT_FALSE(control->isVisible());
    w->noteActivated();
    expectJobCurves(job, "QC window closed");
}

TEST_F(BackInMainWindow, TheCandidateListsPrintLeavesTheJobsStandardAndDyedSample) {
    correctedJob();
    const JobCurves job = jobCurves();
    testing::click(&w->Command1[15]);  // the metamerism-index list
    search::MIVRL* list = search::searchWindows().miList.get();
    ASSERT_TRUE(list && list->isVisible());
    list->noteActivated();  // row 1: the main window's dyes, computed
    ASSERT_FALSE(textOf(list->Label12[0]).empty()) << "row 1 computed";
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(shared().StandardReflectance[i], job.standard[i]) << "rows computed: standard at " << i;
        EXPECT_EQ(shared().BatchReflectance[i], job.sample[i]) << "rows computed: dyed sample at " << i;
    }
    testing::click(&list->Label3[0]);
    testing::click(&list->Label10[0]);
    testing::click(&list->Command1[3]);  // print
    ui::Form* sheet = ui::openForm("LIST9");
    ASSERT_TRUE(sheet) << "the recipe sheet shows the saved line";
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "BR-001");
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(shared().StandardReflectance[i], job.standard[i]) << "printed: standard at " << i;
        EXPECT_EQ(shared().BatchReflectance[i], job.sample[i]) << "printed: dyed sample at " << i;
    }
    sheet->Unload();
    list->noteActivated();  // its sheet closed: the list closes and the main window comes back
    EXPECT_FALSE(list->isVisible());
    w->noteActivated();
    // The job stays on the screen with its standard and dyed sample; the list's job is in
    // the job list.
    expectJobCurves(job, "back from the list");
    EXPECT_GE(numberOf(w->Label1[0]), 1) << "jobs of the month";
}

TEST_F(BackInMainWindow, ALineSearchThatTakesOutMoreThanWasDyedWritesZeroIntoTheGrid) {
    // The standard holds no blue; the dyeing took far more blue than the grid says was used,
    // so the line search must take out more blue than there is.
    float levels[3] = {1.0f, 0.25f, 0.1f};
    const float standardAmounts[3] = {1.2f, 0.35f, 0.0f}, dyedAmounts[3] = {1.2f, 0.35f, 0.25f};
    measure(StandardButton, dyeing(levels, standardAmounts, 1.0));
    const char* typed[3] = {"1.20", "0.35", "0.02"};
    for (int r = 1; r <= 3; ++r) {
        type(6 + r, standardDyes()[size_t(r - 1)].name);
        type(15 + r, typed[r - 1]);
    }
    type(0, "BR-002");
    type(3, "10");
    testing::click(&w->Label1[AdjustMode]);
    measure(SampleButton, dyeing(levels, dyedAmounts, 1.0));
    testing::click(&w->Command1[Vrl]);
    correction::KSSKSS& k = openCorrection();
    testing::click(&k.Command1[25]);  // the line search
    const std::string found = textOf(k.Label16[2]);
    ASSERT_LT(numberOf(k.Label16[2]), 0.0) << "the search's blue: " << found;
    testing::click(&k.Command1[23]);  // OK
    ASSERT_FALSE(k.isVisible());
    EXPECT_EQ(textOf(w->Label8[38]), "0") << "blue, found " << found;
    for (int r = 1; r <= 9; ++r)
        for (QWidget* cell : {static_cast<QWidget*>(&w->Label8[35 + r]), static_cast<QWidget*>(&w->Label8[r - 1]),
                              static_cast<QWidget*>(&w->Label8[26 + r])}) {
            EXPECT_GE(numberOf(*cell), 0.0) << r << ": " << textOf(*cell);
            EXPECT_EQ(textOf(*cell).find('-'), std::string::npos) << r << ": " << textOf(*cell);
        }
    EXPECT_GT(numberOf(w->Label8[36]), 0) << "yellow stays";
    expectNoNonNumbers();
}

TEST_F(BackInMainWindow, SaveLeavesNoFigureOfTheSavedJob) {
    correctedJob();
    ASSERT_NE(textOf(w->Label1[140]), "");
    ASSERT_NE(textOf(w->Label1[152]), "");
    ASSERT_NE(textOf(w->Label8[27]), "");
    const fs::path jobs = engine::jobFilePath(w->SaveBook, w->SaveMonthId);
    const auto sizeBefore = fs::exists(jobs) ? fs::file_size(jobs) : 0;
    testing::click(&w->Command1[6]);  // SAVE
    ASSERT_GT(fs::exists(jobs) ? fs::file_size(jobs) : 0, sizeBefore) << "the job was saved";
    EXPECT_EQ(textOf(w->Label1[140]), "") << "the band-sum ratio";
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(textOf(w->Label1[151 + r]), "") << "level of row " << r;
        EXPECT_EQ(textOf(w->Text1[6 + r]), "") << "dye of row " << r;
        EXPECT_EQ(textOf(w->Label8[26 + r]), "") << "weighed amount of row " << r;
        EXPECT_EQ(textOf(w->Label8[35 + r]), "") << "corrected amount of row " << r;
    }
    for (int i : {13, 55}) EXPECT_EQ(textOf(w->Label1[i]), "") << "Label1(" << i << ")";
}

}  // namespace
}  // namespace tinctor::mainwindow::test
