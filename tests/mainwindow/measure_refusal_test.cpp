// A measurement that gives up leaves the refusal colour on its button until the button is
// clicked again, whatever the guidance prompts blink meanwhile; through the real stand-in
// measuring program with an empty queue (it ends without an answer).
#include "platform/clock.h"
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardButton = 7;

class SteppedClock : public platform::Clock {
public:
    double seconds = 36000;
    double secondsSinceMidnight() const override { return seconds; }
    platform::DateTime now() const override { return {2025, 3, 14, 10, 0, 0}; }
};

class MeasureRefusal : public RecipeWorkflow {
protected:
    void TearDown() override {
        platform::setClock(nullptr);
        RecipeWorkflow::TearDown();
    }
    // Clicks the button and lets the window poll until the request ends.
    void clickAndWait(int button) {
        testing::click(&w->Command1[button]);
        ASSERT_TRUE(w->Measurement);
        started.push_back(w->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (w->Measurement->waiting() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QApplication::processEvents();
        ASSERT_FALSE(w->Measurement->waiting());
    }
    SteppedClock clock;
};

TEST_F(MeasureRefusal, AGivenUpMeasurementKeepsItsRefusalUntilTheNextClick) {
    platform::setClock(&clock);
    engine::shared().NewJobState = 1;  // a new job: the prompts blink the standard button
    clickAndWait(StandardButton);      // nothing in the queue: the stand-in ends unanswered
    ASSERT_EQ(rgbOf(w->Command1[StandardButton].backColour()), qbOf(13));
    // Two full prompt cycles, plain and lit seconds alike.
    for (double t = 0; t <= 4.0; t += 0.25) {
        clock.seconds = 36000 + t;
        w->Timer1_Timer();
        EXPECT_EQ(rgbOf(w->Command1[StandardButton].backColour()), qbOf(13)) << "at " << t << " s";
    }
    // The next click on it measures, and the prompts take the button again.
    queueMeasurement(standardCurve());
    clickAndWait(StandardButton);
    ASSERT_TRUE(colour::isPresent(engine::shared().StandardReflectance));
    EXPECT_NE(rgbOf(w->Command1[StandardButton].backColour()), qbOf(13));
}

}  // namespace
}  // namespace tinctor::mainwindow::test
