// The guidance timer on a stopped clock: the prompt and verdict cycles at t + 0.5 s and
// t + 1.5 s, the measurement prompts, the midnight wrap, a requested recalculation run exactly
// once after a running one, and an idle window that repaints nothing.
#include <QEvent>
#include <QObject>

#include "tests/mainwindow/navigation_fixture.h"

namespace tinctor::mainwindow::navtest {
namespace {

using engine::shared;

class GuidancePromptsTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        w->Timer1.setInterval(0);  // the test ticks by hand
        w->Timer2.setInterval(0);
    }
    void tickAt(double seconds) {
        clock.seconds = seconds;
        w->Timer1_Timer();
    }
    void bothCurves() {
        shared().StandardReflectance[3] = 40;
        shared().BatchReflectance[3] = 30;
    }
    static constexpr double t = 40000;
};

TEST_F(GuidancePromptsTest, ModeLabelsBlinkInTurnWhileNoModeIsChosen) {
    bothCurves();
    w->WorkingMode = 0;
    tickAt(t);  // the first tick begins a cycle at t
    EXPECT_DOUBLE_EQ(w->PromptCycleStart, t);
    struct Phase {
        double at;
        int label20, label57;
    };
    for (const Phase& p : {Phase{t + 0.5, 7, 13}, Phase{t + 1.5, 13, 7}, Phase{t + 2.5, 13, 7}, Phase{t + 3.0, 7, 13}}) {
        SCOPED_TRACE(p.at - t);
        tickAt(p.at);
        EXPECT_EQ(backOf(w->Label1[20]), qbOf(p.label20));
        EXPECT_EQ(backOf(w->Label1[57]), qbOf(p.label57));
        EXPECT_EQ(backOf(w->Label1[5]), qbOf(11));
    }
    EXPECT_DOUBLE_EQ(w->PromptCycleStart, t + 2.5);  // restarted by the first tick after 2 s
}

TEST_F(GuidancePromptsTest, ConcentrationHeaderAsksForTheDyedRecipeUntilOneBoxHoldsText) {
    bothCurves();
    w->WorkingMode = 1;
    tickAt(t);
    tickAt(t + 0.5);
    EXPECT_EQ(backOf(w->Label1[5]), qbOf(7));
    tickAt(t + 1.5);
    EXPECT_EQ(backOf(w->Label1[5]), qbOf(11));
    w->Text1[20].setText("0");
    tickAt(t + 0.5);
    EXPECT_EQ(backOf(w->Label1[5]), qbOf(11));
}

TEST_F(GuidancePromptsTest, MeasurementButtonsAndColourNumberPrompts) {
    shared().NewJobState = 1;
    w->AwaitingDyedSample = 1;  // neither curve: the dyed-sample button blinks
    tickAt(t);
    tickAt(t + 1.5);
    EXPECT_EQ(backOf(w->Command1[5]), qbOf(11));
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(7));
    w->AwaitingDyedSample = 0;  // now the standard button
    tickAt(t + 1.6);
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(11));
    tickAt(t + 0.5);
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(7));

    shared().StandardReflectance[3] = 40;  // only a standard, not awaiting: no button blinks
    w->Command1[7].setBackColour(ui::qb(4));
    w->Command1[5].setBackColour(ui::qb(4));
    tickAt(t + 1.5);
    EXPECT_EQ(backOf(w->Command1[7]), qbOf(4));
    EXPECT_EQ(backOf(w->Command1[5]), qbOf(4));
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(11));  // type the colour number: it blinks
    tickAt(t + 0.5);
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(7));
    w->Text1[0].setText("C-77");  // typed: it stays light cyan
    tickAt(t + 0.5);
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(11));
}

TEST_F(GuidancePromptsTest, VerdictAndEvaluationLabelsBlinkInTheSecondCycle) {
    struct Case {
        int verdict;
        int firstSecond;
    };
    for (const Case& c : {Case{2, 9}, Case{5, 12}}) {
        SCOPED_TRACE(c.verdict);
        w->VerdictCode = static_cast<int16_t>(c.verdict);
        w->VerdictCycleStart = 0;
        tickAt(t);
        tickAt(t + 0.5);
        EXPECT_EQ(backOf(w->Label5[c.verdict - 1]), qbOf(c.firstSecond));
        tickAt(t + 1.5);
        EXPECT_EQ(backOf(w->Label5[c.verdict - 1]), qbOf(0));
    }
    // A pass: the four evaluation labels blink light cyan together.
    w->EvaluationHighlights[0] = 11;
    w->EvaluationHighlights[1] = 12;
    tickAt(t + 0.5);
    for (int i : {12, 14, 15, 18}) EXPECT_EQ(backOf(w->Label1[i]), qbOf(11)) << i;
    tickAt(t + 1.5);
    for (int i : {12, 14, 15, 18}) EXPECT_EQ(backOf(w->Label1[i]), qbOf(7)) << i;
    // A large difference and the strength label: their own colours, hue and strength labels 13.
    w->EvaluationHighlights[0] = 13;
    w->EvaluationHighlights[2] = 14;
    w->EvaluationHighlights[4] = 18;
    w->EvaluationHighlights[5] = 14;
    tickAt(t + 0.5);
    EXPECT_EQ(backOf(w->Label1[12]), qbOf(13));
    EXPECT_EQ(backOf(w->Label1[14]), qbOf(13));
    EXPECT_EQ(backOf(w->Label1[18]), qbOf(14));
    EXPECT_EQ(backOf(w->Label1[15]), qbOf(7));  // not highlighted: left as it was
}

TEST_F(GuidancePromptsTest, BothCyclesRestartWhenTheTimeOfDayWrapsAtMidnight) {
    tickAt(86399.5);
    EXPECT_DOUBLE_EQ(w->PromptCycleStart, 86399.5);
    tickAt(0.2);
    EXPECT_DOUBLE_EQ(w->PromptCycleStart, 0.2);
    EXPECT_DOUBLE_EQ(w->VerdictCycleStart, 0.2);
}

TEST_F(GuidancePromptsTest, ARecalculationRequestedDuringARunHappensExactlyOnceAfterIt) {
    // The calculation empties Label1(99) each time it runs: a marker there counts the runs.
    w->CalculationRunning = 1;
    w->RecalculationRequested = 1;
    w->Label1[99].setText("marker");
    tickAt(t);
    tickAt(t + 0.1);
    EXPECT_EQ(textOf(w->Label1[99]), "marker");  // not while the run lasts
    EXPECT_EQ(w->RecalculationRequested, 1);
    w->CalculationRunning = 0;  // the run ends
    tickAt(t + 0.2);
    EXPECT_EQ(textOf(w->Label1[99]), "");
    EXPECT_EQ(w->RecalculationRequested, 0);
    w->Label1[99].setText("marker");
    for (double dt : {0.3, 0.4, 1.5}) tickAt(t + dt);
    EXPECT_EQ(textOf(w->Label1[99]), "marker");  // once only
}

// Counts colour changes (palette changes) of every control of the window.
class PaletteChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) ++count;
        return false;
    }
};

TEST_F(GuidancePromptsTest, AnIdleWindowRepaintsNothingBetweenPhaseChanges) {
    bothCurves();
    w->VerdictCode = 3;
    w->FixedFlagsChanged = 1;
    tickAt(t);
    tickAt(t + 0.5);
    PaletteChanges changes;
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(&changes);
    for (int i = 0; i < 40; ++i) tickAt(t + 0.5 + i * 0.01);  // 40 ticks of one phase
    EXPECT_EQ(changes.count, 0);
    tickAt(t + 1.5);  // a phase change recolours only the blinking controls
    EXPECT_GT(changes.count, 0);
    EXPECT_LE(changes.count, 8);
}

}  // namespace
}  // namespace tinctor::mainwindow::navtest
