// The shared rule that a click's press acts first, whatever had the focus: a press that ends
// an edit runs the box's lost-focus handling, which here lets events through as a
// recalculation does, and the click's release is already waiting. The click still acts, once,
// after the edit was taken.
#include <gtest/gtest.h>

#include "tests/support/qt_app.h"
#include "tests/support/window_click.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::ui {
namespace {


const ControlSpec editAndButton[] = {
    {ControlKind::Text, "Text1", 0, "", 0, 0, 0, 1500, 375},
    {ControlKind::Button, "Command1", 0, "GO", 0, 0, 600, 1500, 375},
};

class EditForm : public Form {
public:
    EditForm() : Form("EDITS", FormLook{}) {
        setClientSize(3000, 2400);
        build(editAndButton);
        Text1.LostFocus = [this](int) {
            taken = Text1[0].text().toStdString();
            events.push_back("edit " + taken);
            doEventsNow();  // as a recalculation started by the edit does
        };
        Command1.Click = [this](int) { events.push_back("click with " + taken); };
    }
    TextArray Text1{*this, "Text1"};
    ButtonArray Command1{*this, "Command1"};
    std::string taken;
    std::vector<std::string> events;
};

class ClickOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows().reset();
        form.show();
    }
    testing::QtAppFirst qt;
    EditForm form;
};

TEST_F(ClickOrderTest, APressThatEndsAnEditTakesItAndActs) {
    ASSERT_TRUE(testing::focusInto(&form.Text1[0]));
    form.Text1[0].setText("12");
    testing::clickWithReleaseWaiting(&form.Command1[0]);
    EXPECT_EQ(form.events, (std::vector<std::string>{"edit 12", "click with 12"}));
    // The next click, with no edit to end, acts once as well.
    form.events.clear();
    testing::clickWithReleaseWaiting(&form.Command1[0]);
    EXPECT_EQ(form.events, (std::vector<std::string>{"click with 12"}));
}

}  // namespace
}  // namespace tinctor::ui
