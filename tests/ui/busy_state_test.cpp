// The busy state of a window whose loop pumps events: clicks made from inside the loop's pump
// (as a user's clicks arrive there) are run, deferred or refused, and what was deferred runs
// once after the loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QExposeEvent>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <vector>
#include <QTimer>

#include "tests/support/qt_app.h"
#include "ui/busy_state.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/twips.h"

namespace tinctor::ui {
namespace {

using testing::click;

constexpr auto L = ControlKind::Label;
constexpr auto B = ControlKind::Button;
constexpr auto T = ControlKind::Text;

const ControlSpec table[] = {
    {B, "Command1", 0, "END", 0, 0, 0, 1200, 375, rgb(255, 0, 255)},
    {B, "Command1", 1, "GO", 0, 1500, 0, 1200, 375, rgb(192, 192, 192)},
    {L, "Label1", 0, "stop", 0, 0, 600, 1200, 375, rgb(192, 192, 192)},
    {L, "Label1", 1, "other", 0, 1500, 600, 1200, 375, rgb(192, 192, 192)},
    {T, "Text1", 0, "", 0, 0, 1200, 1200, 375},
};

// A window with a loop that pumps events until it is stopped or has made its rounds; the
// test's clicks arrive in the pump.
class LoopForm : public Form {
public:
    LoopForm() : Form("LOOP", FormLook{}) {
        setClientSize(3000, 2000);
        build(table);
        busyState().setStopControl("Label1", 0);
        busyState().addClosingControl("Command1", 0);
        busyState().requestStop = [this] { stop = true; };
        Command1.Click = [this](int i) {
            if (i == 0) {
                ++ends;
                endedWhileRunning = running;
                Unload();
            } else {
                run();
            }
        };
        Label1.Click = [this](int i) {
            if (i == 0) stop = true;
            else ++others;
        };
        Text1.LostFocus = [this](int) {
            ++applied;
            appliedWhileRunning = appliedWhileRunning || running;
        };
    }
    void run() {
        BusyScope busy(busyState());
        running = true;
        stop = false;
        rounds = 0;
        while (!stop && rounds < 200) {
            ++rounds;
            if (inPump) inPump(rounds);
            QApplication::processEvents();
        }
        running = false;
    }
    ButtonArray Command1{*this, "Command1"};
    LabelArray Label1{*this, "Label1"};
    TextArray Text1{*this, "Text1"};
    std::function<void(int)> inPump;
    bool running = false, stop = false, endedWhileRunning = false, appliedWhileRunning = false;
    int rounds = 0, ends = 0, others = 0, applied = 0;
};

class BusyStateTest : public ::testing::Test {
protected:
    void SetUp() override { w.Show(); }
    testing::QtAppFirst app;
    LoopForm w;
};

TEST_F(BusyStateTest, OtherClicksAreRefusedAndChangeNothing) {
    const QColor own = w.Label1[1].backColour();
    QColor whileRunning;
    w.inPump = [&](int round) {
        if (round == 3) click(&w.Label1[1]);
        if (round == 4) whileRunning = w.Label1[1].backColour();
    };
    click(&w.Command1[1]);
    EXPECT_EQ(w.others, 0);
    EXPECT_EQ(whileRunning, qb(RefusalColour));
    EXPECT_EQ(w.Label1[1].backColour(), own) << "the refusal goes with the loop that caused it";
    EXPECT_EQ(w.rounds, 200);  // the refused click did not stop the loop
    EXPECT_EQ(w.busyState().refusedClicks(), 1);
    // Once the loop has ended the same click runs.
    click(&w.Label1[1]);
    EXPECT_EQ(w.others, 1);
}

TEST_F(BusyStateTest, TheStopControlPasses) {
    w.inPump = [&](int round) {
        if (round == 5) click(&w.Label1[0]);
    };
    click(&w.Command1[1]);
    EXPECT_EQ(w.rounds, 5);
}

TEST_F(BusyStateTest, EndStopsTheLoopAndCompletesAfterIt) {
    w.inPump = [&](int round) {
        if (round == 4) click(&w.Command1[0]);
    };
    click(&w.Command1[1]);
    EXPECT_EQ(w.rounds, 4);
    EXPECT_EQ(w.ends, 1);
    EXPECT_FALSE(w.endedWhileRunning);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(BusyStateTest, AFrameCloseStopsTheLoopAndClosesAfterIt) {
    bool closedWhileRunning = false;
    QObject::connect(&w, &Form::unloaded, [&] { closedWhileRunning = w.running; });
    w.inPump = [&](int round) {
        if (round == 6) w.close();
    };
    click(&w.Command1[1]);
    EXPECT_EQ(w.rounds, 6);
    EXPECT_FALSE(closedWhileRunning);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BusyStateTest, ALostFocusIsAppliedOnceAfterTheLoop) {
    w.inPump = [&](int round) {
        if (round == 2 || round == 3) {
            w.Text1[0].setText(round == 2 ? "1" : "2");
            w.Text1[0].onLostFocus();
        }
    };
    click(&w.Command1[1]);
    EXPECT_EQ(w.applied, 1);
    EXPECT_FALSE(w.appliedWhileRunning);
    // Outside a loop it applies at once.
    w.Text1[0].onLostFocus();
    EXPECT_EQ(w.applied, 2);
}

TEST_F(BusyStateTest, TheBusyMarkIsReleasedWhenTheLoopThrows) {
    try {
        BusyScope busy(w.busyState());
        throw std::runtime_error("failed round");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(w.busyState().busy());
    click(&w.Label1[1]);
    EXPECT_EQ(w.others, 1);
}

// The busy ground: put on only when the window is painted during the loop, and the ground
// after the loop put on at its end. Each case does one thing inside the loop; the window's
// grounds are noted as they are put on, and the screen is read where no control lies.
QColor screenAt(QWidget& window, QPoint at) {
    return window.screen()->grabWindow(window.winId()).toImage().pixelColor(at);
}

TEST_F(BusyStateTest, TheBusyGroundIsPutOnOnlyWhereTheWindowIsPaintedDuringTheLoop) {
    testing::ScreenRepaints repaints;  // the screen is read
    const QColor busy(255, 0, 0), after(60, 60, 60), start(128, 128, 128);
    const QPoint ground(px(2900), px(1900));  // the window's ground, below and right of every control
    struct Case {
        const char* what;
        std::function<void(Form&)> inLoop;
        bool painted;
    };
    const Case cases[] = {
        {"a repaint asked for and the pumps", [](Form& f) {
             f.update();
             doEventsNow();
             doEventsNow();
         },
         false},
        {"a repaint request reaching the window", [](Form& f) {
             QEvent request(QEvent::UpdateRequest);
             QApplication::sendEvent(&f, &request);
         },
         true},
        {"an exposure of its screen window", [](Form& f) {
             QExposeEvent expose(QRegion(f.rect()));
             QApplication::sendEvent(f.windowHandle(), &expose);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.setBackColour(start);
        for (int k = 0; k < 20; ++k) QApplication::processEvents();
        ASSERT_EQ(screenAt(w, ground), start);
        std::vector<QColor> grounds;
        QColor shownInLoop;
        {
            BusyScope scope(w.busyState());
            BusyGround g(w, busy, after, [&](const QColor& colour) {
                grounds.push_back(colour);
                w.setBackColour(colour);
            });
            c.inLoop(w);
            shownInLoop = screenAt(w, ground);
            EXPECT_EQ(g.shown(), c.painted);
            g.end();
            doEventsNow();
        }
        EXPECT_EQ(shownInLoop, c.painted ? busy : start);
        const std::vector<QColor> expected = c.painted ? std::vector<QColor>{busy, after} : std::vector<QColor>{after};
        EXPECT_EQ(grounds, expected);
        // Back in the event loop the window shows the ground after the loop.
        for (int k = 0; k < 20; ++k) QApplication::processEvents();
        EXPECT_EQ(screenAt(w, ground), after);
        EXPECT_EQ(w.palette().color(w.backgroundRole()), after);
    }
}

TEST_F(BusyStateTest, TheGroundAfterTheLoopIsPutOnWhenTheLoopThrows) {
    testing::ScreenRepaints repaints;  // the repaint request reaches the window
    std::vector<QColor> grounds;
    try {
        BusyScope scope(w.busyState());
        BusyGround g(w, QColor(255, 0, 0), QColor(60, 60, 60), [&](const QColor& c) { grounds.push_back(c); });
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(&w, &request);
        throw std::runtime_error("failed round");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(grounds, (std::vector<QColor>{QColor(255, 0, 0), QColor(60, 60, 60)}));
    // Watching has ended: a later repaint puts nothing on.
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(&w, &request);
    EXPECT_EQ(grounds.size(), 2u);
}

}  // namespace
}  // namespace tinctor::ui
