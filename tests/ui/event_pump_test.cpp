// The pump a calculation calls between its rounds lets input and timers through but paints
// nothing; what was asked to repaint meanwhile paints once the calculation returns to the
// event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "tests/support/qt_app.h"
#include "ui/pump_action.h"
#include "ui/timer.h"

namespace tinctor::ui {
namespace {

class CountingWidget : public QWidget {
public:
    int paints = 0, keys = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Lets the event loop run until `done` holds or a second has passed.
template <class Done>
void runLoopUntil(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(EventPump, LetsInputThroughButPaintsOnlyAfterTheCalculation) {
    testing::ScreenRepaints repaints;  // what these tests count
    CountingWidget w;
    w.resize(200, 100);
    w.show();
    runLoopUntil([&] { return w.paints > 0; });
    ASSERT_GT(w.paints, 0);
    const int painted = w.paints;

    // A calculation changes what the window shows, then pumps while it runs.
    w.update();
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    for (int round = 0; round < 5; ++round) doEventsNow();
    EXPECT_EQ(w.keys, 1);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(w.paints, painted);

    // Back in the event loop, the window paints what changed.
    runLoopUntil([&] { return w.paints > painted; });
    EXPECT_GT(w.paints, painted);
}

// A pump reached from a handler inside a pump holds back repaints as well, and the outer
// pump's end gives them back.
TEST(EventPump, NestedPumpsAlsoHoldBackPaintingUntilTheOutermostEnds) {
    testing::ScreenRepaints repaints;  // what these tests count
    CountingWidget w;
    w.resize(200, 100);
    w.show();
    runLoopUntil([&] { return w.paints > 0; });
    const int painted = w.paints;
    bool inner = false;
    QTimer::singleShot(0, [&] {
        w.update();
        doEventsNow();
        inner = true;
    });
    doEventsNow();
    EXPECT_TRUE(inner);
    EXPECT_EQ(w.paints, painted);
    runLoopUntil([&] { return w.paints > painted; });
    EXPECT_GT(w.paints, painted);
}

// The throttled pump: right after a pump a posted event waits; once 10 ms and a coarse clock
// step (at most 4 ms here) are gone, the next call lets it through.
TEST(EventPump, ThrottledPumpWaitsTenMillisecondsThenPumps) {
    testing::qtApp();
    CountingWidget w;
    // Timed from before the pump: the throttle counts from a pump's start, and the pump itself
    // can take milliseconds on a loaded machine.
    QElapsedTimer sincePump;
    sincePump.start();
    doEventsNow();
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    for (int call = 0; call < 1000; ++call) doEvents();
    if (sincePump.elapsed() < 8) {
        EXPECT_EQ(w.keys, 0) << "pumped within 10 ms of the last pump";
    }
    while (sincePump.elapsed() < 30) {
    }
    doEvents();
    EXPECT_EQ(w.keys, 1);
}

// An action waiting for the next pump runs at the next call of the throttled pump, even one
// right after a pump, once, as a handler inside the pump: what it asks to repaint waits, and
// the events pending then go through with it.
TEST(EventPump, AnActionWaitingForTheNextPumpRunsThereOnce) {
    testing::ScreenRepaints repaints;  // what these tests count
    CountingWidget w;
    w.resize(200, 100);
    w.show();
    runLoopUntil([&] { return w.paints > 0; });
    const int painted = w.paints;
    int ran = 0;
    atNextPump([&] {
        ++ran;
        w.update();
    });
    doEventsNow();
    EXPECT_EQ(ran, 1);
    atNextPump([&] { ++ran; });
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    doEvents();  // within 10 ms of the last pump, mostly: the waiting action makes it pump
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(w.keys, 1);
    EXPECT_EQ(w.paints, painted);
    for (int call = 0; call < 3; ++call) doEventsNow();
    EXPECT_EQ(ran, 2);
    runLoopUntil([&] { return w.paints > painted; });
    EXPECT_GT(w.paints, painted);
}

}  // namespace
}  // namespace tinctor::ui
