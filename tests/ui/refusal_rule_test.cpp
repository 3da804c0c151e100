// The refusal colour goes with its cause: a refusal painted without one (as a window's handler
// paints a refused Insert or a refused number) goes at the next click that passes in the same
// window; a refusal shown with a cause stays as long as the cause holds, whatever is clicked;
// a box refused as the user's press leaves it keeps the colour through that press's click.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/qt_app.h"
#include "tests/support/window_click.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::ui {
namespace {

constexpr auto B = ControlKind::Button;
constexpr auto T = ControlKind::Text;

const QColor Own(0, 200, 0), White(255, 255, 255);

const ControlSpec table[] = {
    {B, "Command1", 0, "Insert", 0, 0, 0, 1215, 375, rgb(0, 200, 0)},
    {B, "Command1", 1, "Adjust", 0, 1300, 0, 1215, 375, rgb(0, 200, 0)},
    {B, "Command1", 2, "Other", 0, 2600, 0, 1215, 375, rgb(0, 200, 0)},
    {T, "Text1", 0, "12", 0, 0, 600, 1215, 375},
    {T, "Text1", 1, "", 0, 1300, 600, 1215, 375},
};

// A window whose Insert refuses itself, whose Adjust refuses the material number box, and
// whose box refuses a value it is left with; Other passes and does nothing.
class RefusingForm : public Form {
public:
    explicit RefusingForm(const char* name) : Form(name, FormLook{}) {
        setClientSize(4500, 1500);
        build(table);
        Command1.Click = [this](int i) {
            if (i == 0) paint(Command1[0]);
            if (i == 1) paint(Text1[0]);
        };
        Text1.LostFocus = [this](int i) {
            if (i == 0 && Text1[0].text() == "bad") paint(Text1[0]);
        };
    }
    // As the windows paint a refusal: the colour alone, no cause.
    static void paint(QWidget& control) { ui::setBackColour(&control, qb(RefusalColour)); }
    ButtonArray Command1{*this, "Command1"};
    TextArray Text1{*this, "Text1"};
};

class RefusalRule : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        windows().reset();
    }
};

bool refused(const QWidget& w) { return backColour(&w) == qb(RefusalColour); }

TEST_F(RefusalRule, ARefusalWithoutACauseGoesAtTheNextClickThatPassesInItsWindow) {
    RefusingForm w("REFUSING");
    w.Show();
    testing::click(&w.Command1[0]);
    EXPECT_TRUE(refused(w.Command1[0]));
    testing::click(&w.Command1[2]);  // another action passes: the Insert's refusal is over
    EXPECT_EQ(w.Command1[0].backColour(), Own);
    testing::click(&w.Command1[1]);
    EXPECT_TRUE(refused(w.Text1[0]));
    EXPECT_EQ(w.Command1[0].backColour(), Own);
    testing::click(&w.Command1[2]);
    EXPECT_EQ(w.Text1[0].backColour(), White) << "the refused number's colour outlived the action";
    // Refused again, it shows again: the handler paints it at each refusal.
    testing::click(&w.Command1[1]);
    testing::click(&w.Command1[1]);
    EXPECT_TRUE(refused(w.Text1[0]));
    EXPECT_EQ(refusalsWithoutCause(), 1);
}

TEST_F(RefusalRule, AClickInAnotherWindowLeavesTheRefusalOfThisOne) {
    RefusingForm a("REFUSING_A"), b("REFUSING_B");
    a.Show();
    b.Show();
    testing::click(&a.Command1[0]);
    testing::click(&b.Command1[2]);
    EXPECT_TRUE(refused(a.Command1[0]));
    testing::click(&a.Command1[2]);
    EXPECT_FALSE(refused(a.Command1[0]));
}

TEST_F(RefusalRule, ARefusalWithACauseStaysWhileTheCauseHolds) {
    RefusingForm w("REFUSING");
    w.Show();
    bool holds = true;
    refuseWhile(w.Text1[1], [&] { return holds; });
    for (int i = 0; i < 3; ++i) testing::click(&w.Command1[2]);
    EXPECT_TRUE(refused(w.Text1[1]));
    EXPECT_EQ(refusalsWithCause(), 1);
    holds = false;
    testing::click(&w.Command1[2]);
    EXPECT_EQ(w.Text1[1].backColour(), White);
    EXPECT_EQ(refusalsWithCause(), 0);
}

TEST_F(RefusalRule, ABoxRefusedAsThePressLeavesItKeepsTheColourThroughThatClick) {
    RefusingForm w("REFUSING");
    w.Show();
    ASSERT_TRUE(testing::focusInto(&w.Text1[0]));
    w.Text1[0].setText("bad");
    // The press on Other leaves the box (refused) and then clicks Other: one action.
    testing::clickWithReleaseWaiting(&w.Command1[2]);
    QApplication::processEvents();
    EXPECT_TRUE(refused(w.Text1[0])) << "the colour of the refused value went with the press that refused it";
    // The next press is the next action.
    testing::clickWithReleaseWaiting(&w.Command1[2]);
    QApplication::processEvents();
    EXPECT_EQ(w.Text1[0].backColour(), White);
}

}  // namespace
}  // namespace tinctor::ui
