// YRB31 measuring end to end through the stand-in measuring program: a queued curve becomes
// the standard and shows its 31 values; the stand-in's failure switches and a second click
// leave the button usable, show the refusal colour and take nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "colour/measurement_exchange.h"
#include "dyedata/basis_curve_window.h"
#include "platform/process.h"
#include "tests/dyedata/dyedata_fixture.h"
#include "tests/support/measuring_standin.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class BasisCurveMeasuringTest : public DyedataTest, protected testing::StandinSession {
protected:
    void SetUp() override {
        DyedataTest::SetUp();
        installStandin(root.path());
        if (HasFatalFailure()) return;
        w = std::make_unique<YRB31>();
        w->MeasurementOptions.timeLimitSeconds = 20;
        w->Show();
    }
    void TearDown() override {
        endStandins();
        w.reset();
        DyedataTest::TearDown();
    }

    // Clicks the measure button and lets the window's timer poll until the request ends.
    void measure() { measureWith(w->Command1[2], w->Measurement); }
    static colour::Curve rising() {
        colour::Curve c;
        for (int i = 1; i <= 31; ++i) c[i] = 5.0f + 2.5f * static_cast<float>(i);
        c[7] = 3.25f;  // the lowest point: 460 nm
        return c;
    }

    std::unique_ptr<YRB31> w;
};

TEST_F(BasisCurveMeasuringTest, AMeasuredCurveBecomesTheWindowsSampleAndShowsItsValues) {
    const colour::Curve curve = rising();
    const colour::Curve before = engine::shared().StandardReflectance;
    queueMeasurement(curve);
    measure();
    EXPECT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    EXPECT_EQ(engine::shared().StandardReflectance, before) << "no standard of the main window";
    for (int i = 1; i <= 31; ++i) {
        EXPECT_FLOAT_EQ(w->SampleCurve[i], curve[i]) << "point " << i;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(curve[i]));
        EXPECT_EQ(textOf(w->Label12[i - 1]), expected) << "point " << i;
    }
    EXPECT_EQ(backOf(w->Label12[6]), qbOf(11)) << "the lowest point is marked";
    EXPECT_EQ(backOf(w->Label12[5]), qbOf(7));
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_EQ(w->Timer2.interval(), 0);
}

TEST_F(BasisCurveMeasuringTest, AnAnswerOfTheWrongLengthTakesNothingAndLeavesTheButtonUsable) {
    const colour::Curve before = engine::shared().StandardReflectance;
    ::setenv("TINCTOR_MEASURE_RECORDS", "3", 1);
    queueMeasurement(rising());
    measure();
    EXPECT_EQ(w->Measurement->reason(), colour::GiveUpReason::WrongAnswer);
    EXPECT_EQ(engine::shared().StandardReflectance, before);
    EXPECT_FALSE(colour::isPresent(w->SampleCurve));
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));
}

TEST_F(BasisCurveMeasuringTest, ASilentProgramRunsIntoTheTimeLimitAndASecondClickCancels) {
    ::setenv("TINCTOR_MEASURE_SILENT", "1", 1);
    w->MeasurementOptions.timeLimitSeconds = 0.5;
    queueMeasurement(rising());
    measure();
    EXPECT_NE(w->Measurement->reason(), colour::GiveUpReason::None);
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));

    ::unsetenv("TINCTOR_MEASURE_SILENT");
    ::setenv("TINCTOR_MEASURE_SLOW_MS", "3000", 1);
    w->MeasurementOptions.timeLimitSeconds = 20;
    const colour::Curve before = engine::shared().StandardReflectance;
    click(&w->Command1[2]);
    ASSERT_TRUE(w->Measurement && w->Measurement->waiting());
    started.push_back(w->Measurement->programId());
    click(&w->Command1[2]);
    EXPECT_FALSE(w->Measurement->waiting());
    EXPECT_EQ(w->Measurement->reason(), colour::GiveUpReason::Cancelled);
    EXPECT_EQ(w->Timer2.interval(), 0);
    EXPECT_EQ(backOf(w->Command1[2]), qbOf(13));
    EXPECT_EQ(engine::shared().StandardReflectance, before);
}

}  // namespace
}  // namespace tinctor::dyedata::test
