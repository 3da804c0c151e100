// The busy state of a window whose loop pumps events: clicks made from inside the loop's pump
// (as a user's clicks arrive there) are run, deferred or refused, and what was deferred runs
// once after the loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "tests/support/qt_app.h"
#include "ui/busy_state.h"
#include "ui/form.h"
#include "ui/palette.h"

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
    w.inPump = [&](int round) {
        if (round == 3) click(&w.Label1[1]);
    };
    click(&w.Command1[1]);
    EXPECT_EQ(w.others, 0);
    EXPECT_EQ(w.Label1[1].backColour(), qb(RefusalColour));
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

}  // namespace
}  // namespace tinctor::ui
