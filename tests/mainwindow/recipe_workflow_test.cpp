// The main road on the demo material with the real stand-in measuring program: measure a
// standard, type three dye codes, VRL; then measure a dyeing at 80 % strength and read the
// evaluation, the corrected recipe and the additions in adjust and in addition mode.
#include <QImage>

#include "engine/records/settings_store.h"
#include "platform/format_pattern.h"
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17;

class MainRoad : public RecipeWorkflow {
protected:
    // Standard measured, codes typed (each code box left as the user leaves it), VRL clicked.
    void predict() {
        standard = standardCurve();
        measure(StandardButton, standard);
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[r - 1].name);
        testing::click(&w->Command1[Vrl]);
    }
    // The dyed recipe as the screen holds it, and a dyeing of it at 80 % strength over the
    // levels nearest those amounts (the levels the correction uses).
    void measureWeakDyeing() {
        float levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) dyed[r] = static_cast<float>(numberOf(w->Text1[16 + r]));
        batch = dyeing(levels, dyed, 0.8);
        measure(SampleButton, batch);
    }
    Curve standard, batch;
    float dyed[3] = {};
};

TEST_F(MainRoad, StandardOfThreeDemoDyesIsPredictedWithinTwoPercent) {
    predict();
    // The standard taken from the answer into the row and the curve, with its archive number.
    for (int p = 1; p <= 31; ++p)
        EXPECT_NEAR(numberOf(w->Label17[p - 1]), standard[p], 0.006) << "point " << p;
    EXPECT_GT(numberOf(w->Label1[135]), 0);
    EXPECT_EQ(w->Timer2.interval(), 0);
    EXPECT_TRUE(w->Command1[SampleButton].isEnabled());
    EXPECT_TRUE(w->Command1[StandardButton].isEnabled());
    for (int r = 1; r <= 3; ++r) {
        const float amount = standardDyes()[r - 1].amount;
        EXPECT_NEAR(numberOf(w->Text1[15 + r]), amount, 0.02 * amount) << standardDyes()[r - 1].name;
    }
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(textOf(w->Text1[15 + r]), "---") << r;  // no dye, no amount
    // Rows 1-3 are usable: their swatches are painted, no row is marked.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_NE(rgbOf(w->Label13[r - 1].backColour()), 0) << r;
        EXPECT_EQ(rgbOf(w->Text1[6 + r].backColour()), qbOf(0)) << r;
    }
    // The three-dye coefficients of rows 1-3 stand in their cells.
    for (int i = 95; i <= 97; ++i) EXPECT_GT(numberOf(w->Label8[i]), 0) << i;
    EXPECT_EQ(w->CalculationRunning, 0);
    expectNoNonNumbers();
}

TEST_F(MainRoad, WeighedAmountsAndBathFollowTheTypedRecipe) {
    predict();
    // W = 10 kg; the weighed amount of c % of a powder dye is 1000 x 10 x c / 100 g.
    type(3, "10");
    for (int r = 1; r <= 3; ++r) {
        const double c = numberOf(w->Text1[15 + r]);
        EXPECT_NEAR(numberOf(w->Label8[26 + r]), 100 * c, 0.001 + 1e-4 * 100 * c) << r;
    }
    // Bath of 100 kg: 90 kg of liquor; with no dyed sample there is neither corrected recipe
    // nor addition, so nothing goes into the bath and all of the liquor is water.
    type(36, "100");
    EXPECT_EQ(textOf(w->Label1[134]), "90.000");
    EXPECT_EQ(w->BathQuantitiesShown, 1);
    // A new calculation clears the bath.
    testing::click(&w->Command1[Vrl]);
    EXPECT_EQ(w->BathQuantitiesShown, 0);
    EXPECT_EQ(textOf(w->Text1[36]), "");
}

TEST_F(MainRoad, WeakDyeingIsCorrectedInAdjustAndInAdditionMode) {
    predict();
    type(3, "10");
    w->Label1_Click(20);
    measureWeakDyeing();
    ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    const double ratio = ksSum(standard) / ksSum(batch);  // measured strength of standard to dyeing
    ASSERT_NEAR(ratio, 1.25, 0.03);

    for (int mode : {20, 57}) {
        SCOPED_TRACE(mode == 20 ? "adjust" : "addition");
        w->Label1_Click(mode);
        testing::click(&w->Command1[Vrl]);

        // Evaluation: the strength of the dyeing against the standard; the band-sum ratio B of
        // the dyeing on the standard's scale follows that strength (same shape, 80 %), so its
        // colour band is the lowest (QB 13); the weak dyeing is never judged darker, and the
        // verdict shown is the one kept with the job.
        EXPECT_NEAR(numberOf(w->Label1[19]), 100 / ratio, 0.5);
        const double B = numberOf(w->Label1[140]);
        EXPECT_NEAR(B, 100 / ratio, 1.5);
        EXPECT_EQ(rgbOf(w->Label1[18].backColour()), qbOf(13));
        ASSERT_GE(w->JobVerdict, 1);
        EXPECT_EQ(rgbOf(w->Label5[w->JobVerdict - 1].backColour()), qbOf(9));
        EXPECT_NE(w->JobVerdict, 1);
        EXPECT_NE(w->JobVerdict, 2);
        EXPECT_GT(numberOf(w->Label1[13]), 0.5);

        // The corrected recipe: the dyed amounts lifted by the measured strength ratio (the
        // dyed-sample search matches the curve shape to a few percent per dye); every dye is
        // increased, so the additions are the corrected recipe less the dyed one.
        double cost = 0;
        for (int r = 1; r <= 3; ++r) {
            const double corrected = numberOf(w->Label8[35 + r]), addition = numberOf(w->Label8[r - 1]);
            EXPECT_NEAR(corrected, ratio * dyed[r - 1], 0.06 * ratio * dyed[r - 1]) << r;
            EXPECT_NEAR(addition, corrected - dyed[r - 1], 2e-5) << r;
            EXPECT_GT(addition, 0) << r;
            EXPECT_NEAR(numberOf(w->Label8[82 + r]), 100 * corrected / dyed[r - 1], 0.5) << r;
            EXPECT_NEAR(numberOf(w->Label8[17 + r]), 100 * addition / dyed[r - 1], 0.05) << r;
            cost += corrected / 100 * standardDyes()[r - 1].price;
            // Weighed amounts: the corrected recipe in adjust mode, the additions otherwise.
            const double source = mode == 20 ? corrected : addition;
            EXPECT_NEAR(numberOf(w->Label8[26 + r]), 100 * source, 0.002 + 1e-3 * 100 * source) << r;
        }
        // The corrected recipe's K/S stands to the dyed recipe's as the standard's measured
        // K/S to the dyeing's.
        {
            const float levels[3] = {1.0f, 0.25f, 0.1f};
            const Basis basis = basisAt(levels);
            double correctedKs = 0, dyedKs = 0;
            for (int i = 1; i <= 31; ++i)
                for (int r = 0; r < 3; ++r) {
                    correctedKs += numberOf(w->Label8[36 + r]) * basis.unit[r][i];
                    dyedKs += dyed[r] * basis.unit[r][i];
                }
            EXPECT_NEAR(correctedKs / dyedKs, ratio, 0.002);
        }
        EXPECT_NEAR(numberOf(w->Label1[55]), cost, 0.006);
        EXPECT_EQ(rgbOf(w->Label1[6].backColour()), qbOf(mode == 20 ? 11 : 7));
        EXPECT_EQ(rgbOf(w->Label1[26].backColour()), qbOf(mode == 20 ? 7 : 11));

        // The absorption multiplier: the K/S the dye data predict for the dyed recipe against
        // the dyeing's K/S (adjust) or the standard's (addition); both lie in the first band.
        const float levels[3] = {1.0f, 0.25f, 0.1f};
        const Basis basis = basisAt(levels);
        double dyedKs = 0;
        for (int i = 1; i <= 31; ++i)
            for (int r = 0; r < 3; ++r) dyedKs += dyed[r] * basis.unit[r][i];
        const double m = numberOf(w->Label1[97]);
        EXPECT_NEAR(m, dyedKs / ksSum(mode == 20 ? batch : standard), 0.005);
        EXPECT_EQ(rgbOf(w->Label1[97].foreColour()), qbOf(11));
        EXPECT_EQ(rgbOf(w->Label1[97].backColour()), qbOf(0));
        // A weaker dyeing leaves a bath below full strength: no after-addition strength.
        EXPECT_EQ(textOf(w->Label1[105]), "0.0");
        expectNoNonNumbers();
    }

    // The main window after a correction, kept beside the build for the documentation.
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    if (build) w->grab().save(QString::fromStdString((fs::path(build) / "main_window_correction.png").string()));
}

TEST_F(MainRoad, CalculationRefusedByABusyEngineIsRunAgainAfterwards) {
    predict();
    const Curve shown = engine::shared().StandardReflectance;
    {
        engine::SearchRun otherSearch;  // a tool window's search holds the engine
        testing::click(&w->Command1[Vrl]);
    }
    EXPECT_EQ(w->CalculationRunning, 0);
    EXPECT_EQ(w->RecalculationRequested, 1);
    EXPECT_EQ(rgbOf(w->Command1[Vrl].backColour()), qbOf(13));
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(engine::shared().StandardReflectance[i], shown[i]);
    w->runDeferredRecalculation();
    EXPECT_EQ(w->RecalculationRequested, 0);
    EXPECT_EQ(rgbOf(w->Command1[Vrl].backColour()), qbOf(7));
    for (int r = 1; r <= 3; ++r) {
        const float amount = standardDyes()[r - 1].amount;
        EXPECT_NEAR(numberOf(w->Text1[15 + r]), amount, 0.02 * amount) << r;
    }
}

TEST_F(MainRoad, FollowUpModeAfterTheDyedSampleLeavesAnArmedSaveForTheUsersChoice) {
    // Character 3 "2": the first dyed sample of a job chooses adjust mode.
    engine::shared().FollowUpOptions.setChars(2, 2, " 2");
    ASSERT_EQ(engine::shared().FollowUpOptions.chars(20, 1), "0");  // a new job
    testing::click(&w->Label1[114]);  // "save" armed by the user
    ASSERT_EQ(w->RememberNextChoice, 1);
    measure(SampleButton, standardCurve());
    ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    EXPECT_EQ(w->WorkingMode, 1);
    EXPECT_EQ(rgbOf(w->Label1[20].backColour()), qbOf(11));
    EXPECT_EQ(engine::shared().FollowUpOptions.chars(20, 1), "7");
    // The program's choice neither stores the mode nor disarms "save".
    EXPECT_EQ(w->RememberNextChoice, 1);
    EXPECT_EQ(rgbOf(w->Label1[114].backColour()), qbOf(9));
    EXPECT_FALSE(fs::exists(engine::settingsFilePath(62)));
    // The user's next choice is the one stored, and it disarms "save".
    testing::click(&w->Label1[57]);
    EXPECT_EQ(w->WorkingMode, 2);
    EXPECT_EQ(w->RememberNextChoice, 0);
    const auto bytes = testing::readBytes(engine::settingsFilePath(62));
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "2" + std::string(19, ' '));
    // A second dyed sample of the same job chooses nothing again.
    measure(SampleButton, standardCurve());
    EXPECT_EQ(w->WorkingMode, 2);
}

TEST_F(MainRoad, SecondClickCancelsAWaitingMeasurementAndTakesNothing) {
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    const Curve before = engine::shared().StandardReflectance;
    queueMeasurement(standardCurve());
    testing::click(&w->Command1[StandardButton]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    EXPECT_FALSE(w->Command1[SampleButton].isEnabled());
    testing::click(&w->Command1[StandardButton]);
    ::unsetenv("TINCTOR_MEASURE_SLOW_MS");
    EXPECT_FALSE(w->Measurement->waiting());
    EXPECT_EQ(w->Timer2.interval(), 0);
    EXPECT_TRUE(w->Command1[SampleButton].isEnabled());
    EXPECT_EQ(rgbOf(w->Command1[StandardButton].backColour()), qbOf(13));
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(engine::shared().StandardReflectance[i], before[i]);
}

TEST_F(MainRoad, AnswerOfTheWrongLengthTakesNoCurve) {
    ::setenv("TINCTOR_MEASURE_RECORDS", "3", 1);
    measure(StandardButton, standardCurve());
    ::unsetenv("TINCTOR_MEASURE_RECORDS");
    EXPECT_FALSE(colour::isPresent(engine::shared().StandardReflectance));
    EXPECT_EQ(rgbOf(w->Command1[StandardButton].backColour()), qbOf(13));
    EXPECT_TRUE(w->Command1[SampleButton].isEnabled());
}

}  // namespace
}  // namespace tinctor::mainwindow::test

namespace tinctor::mainwindow::test {
namespace {

TEST_F(MainRoad, SubstrateMeasuredDuringACalculationAsksForOneMoreRun) {
    testing::click(&w->Label1[118]);  // the next measurement is the substrate's
    ASSERT_EQ(w->SubstrateMeasureMode, 1);
    Curve cotton;
    for (int i = 1; i <= 31; ++i) cotton[i] = 88.0f;
    queueMeasurement(cotton);
    testing::click(&w->Command1[SampleButton]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    w->CalculationRunning = 1;  // the answer arrives through a running calculation's event pump
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (w->Measurement->waiting() && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(w->SubstrateMeasureMode, 2);
    EXPECT_EQ(w->RecalculationRequested, 1) << "the new substrate must not be lost";
    EXPECT_EQ(w->CalculationRunning, 1) << "only the running calculation releases its flag";
    w->CalculationRunning = 0;
}

}  // namespace
}  // namespace tinctor::mainwindow::test
