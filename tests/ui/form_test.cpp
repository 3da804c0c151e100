// Forms built from layout tables: placement in twips, sparse control arrays, the refusal rule
// for a handler that addresses a missing control, and the Activate rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <vector>

#include "tests/support/qt_app.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::ui {
namespace {

using testing::click;
using testing::qtApp;

constexpr auto L = ControlKind::Label;
constexpr auto B = ControlKind::Button;
constexpr auto T = ControlKind::Text;

const ControlSpec sampleTable[] = {
    {L, "Label1", 0, "first", 0, 150, 300, 1500, 255, rgb(0, 0, 0), rgb(255, 255, 0)},
    {L, "Label1", 7, "<2>", 0, 1800, 300, 600, 255},  // sparse: no 1..6
    {B, "Command1", 3, "END", 0, 0, 900, 1215, 375, rgb(255, 0, 255), inherit(), ControlFont, "D:\\ZQ18VRL", false},
    {T, "Text1", 2, "0.5", 0, 0, 1500, 615, 375},
};

class SampleForm : public Form {
public:
    SampleForm() : Form("SAMPLE", FormLook{}) {
        setClientSize(4500, 3000);
        build(sampleTable);
        Label1.Click = [this](int i) {
            clicks.push_back(i);
            Label1[i + 1].setCaption("next");  // Label1(1) does not exist
        };
    }
    LabelArray Label1{*this, "Label1"};
    ButtonArray Command1{*this, "Command1"};
    TextArray Text1{*this, "Text1"};
    std::vector<int> clicks;
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        windows().reset();
    }
};

TEST_F(FormTest, ControlsStandAtTheirTableRectangleWithTheirLooks) {
    SampleForm form;
    EXPECT_EQ(form.size(), QSize(300, 200));  // 4500 x 3000 twips at 15 twips a pixel
    EXPECT_EQ(form.Label1[0].geometry(), QRect(10, 20, 100, 17));
    EXPECT_EQ(form.Label1[0].backColour(), QColor(0, 0, 0));
    EXPECT_EQ(form.Label1[0].foreColour(), QColor(255, 255, 0));
    EXPECT_EQ(form.Label1[7].caption(), "<2>");  // plain text, not markup
    EXPECT_EQ(form.Label1[7].backColour(), QColor(192, 192, 192));  // the window's own colour
    EXPECT_FALSE(form.Command1[3].isEnabled());
    EXPECT_EQ(form.Command1[3].toolTip(), "D:\\ZQ18VRL");
    EXPECT_EQ(form.Command1[3].backColour(), QColor(255, 0, 255));
    EXPECT_EQ(form.Text1[2].caption(), "0.5");
    EXPECT_EQ(form.Label1.indices(), (std::vector<int>{0, 7}));
}

TEST_F(FormTest, MissingIndexThrowsIndexError) {
    SampleForm form;
    EXPECT_THROW(form.Label1[1], platform::IndexError);
    EXPECT_THROW(form.Command1[0], platform::IndexError);
    EXPECT_THROW(form.control("Label9", 0), platform::IndexError);
}

TEST_F(FormTest, HandlerThatAddressesAMissingControlIsRefusedNotFatal) {
    SampleForm form;
    form.show();
    click(&form.Label1[0]);
    ASSERT_EQ(form.clicks, std::vector<int>{0});
    EXPECT_EQ(form.Label1[0].backColour(), qb(RefusalColour));
    ASSERT_EQ(windows().refusals.size(), 1u);
    EXPECT_NE(windows().refusals[0].find("Label1(1)"), std::string::npos);
    // The window goes on: the next click is handled again.
    click(&form.Label1[0]);
    EXPECT_EQ(form.clicks.size(), 2u);
}

TEST_F(FormTest, DisabledButtonAndLabelDoNotClick) {
    SampleForm form;
    int pressed = 0;
    form.Command1.Click = [&](int) { ++pressed; };
    form.show();
    click(&form.Command1[3]);
    form.Label1[7].setEnabled(false);
    click(&form.Label1[7]);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(form.clicks.empty());
}

TEST_F(FormTest, TableRowsThatDoNotFitTheWindowAreRejectedAtBuild) {
    SampleForm form;
    const ControlSpec twice[] = {{L, "Label1", 7, "again", 0, 0, 0, 100, 100}};
    EXPECT_THROW(form.build(twice), std::logic_error);
    const ControlSpec unknown[] = {{L, "Label99", 0, "", 0, 0, 0, 100, 100}};
    EXPECT_THROW(form.build(unknown), std::logic_error);
    const ControlSpec wrongKind[] = {{B, "Label1", 3, "", 0, 0, 0, 100, 100}};
    EXPECT_THROW(form.build(wrongKind), std::logic_error);
}

TEST_F(FormTest, ActivateFiresOnlyComingFromAnotherWindowOfTheProgram) {
    SampleForm a, b;
    a.Show();
    EXPECT_EQ(a.activations, 1);
    b.Show();
    EXPECT_EQ(b.activations, 1);
    a.noteActivated();  // back from b
    EXPECT_EQ(a.activations, 2);
    a.noteActivated();  // the program regains focus from another application: a was active
    EXPECT_EQ(a.activations, 2);
    EXPECT_EQ(b.activations, 1);
}

TEST_F(FormTest, LoadRunsOnceAndUnloadHides) {
    struct Counting : SampleForm {
        int loads = 0, unloads = 0;
        void Form_Load() override { ++loads; }
        void Form_Unload(int&) override { ++unloads; }
    } form;
    form.Show();
    form.Show();
    EXPECT_EQ(form.loads, 1);
    form.Unload();
    EXPECT_EQ(form.unloads, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
}

// An activation the window system delivers after the window was closed (it was queued while
// the window was still shown) is none: the window's next opening still activates it.
TEST_F(FormTest, AnActivationDeliveredToAClosedWindowIsNoneAndItsNextOpeningActivates) {
    SampleForm a, b;
    a.Show();
    b.Show();
    a.Unload();
    QEvent late(QEvent::WindowActivate);
    QApplication::sendEvent(&a, &late);
    EXPECT_EQ(a.activations, 1);
    EXPECT_NE(windows().lastActive, &a);
    b.noteActivated();
    a.Show();
    EXPECT_EQ(a.activations, 2) << "opened again, it is activated";
}

// A control designed in the refusal colour (an END in magenta) keeps it when it is clicked: the
// click takes off refusals, not the design. A refused control clicked again shows its colour.
TEST_F(FormTest, AControlDesignedInTheRefusalColourKeepsItAfterAClick) {
    const ControlSpec table[] = {
        {B, "Command1", 0, "END", 0, 0, 0, 1215, 375, rgb(255, 0, 255)},
        {B, "Command1", 1, "OK", 0, 1500, 0, 1215, 375, rgb(0, 255, 0)},
    };
    ASSERT_EQ(qb(RefusalColour), QColor(255, 0, 255)) << "the case: the design is the refusal colour";
    Form form("ENDS", FormLook{});
    ButtonArray Command1{form, "Command1"};
    form.setClientSize(4500, 3000);
    form.build(table);
    form.Show();
    bool reason = true;
    Command1.Click = [&](int i) {
        if (i == 1) refuseWhile(Command1[1], [&] { return reason; });
    };
    click(&Command1[0]);
    EXPECT_EQ(Command1[0].backColour(), QColor(255, 0, 255));
    click(&Command1[1]);
    EXPECT_EQ(Command1[1].backColour(), qb(RefusalColour));
    reason = false;
    recheckRefusals();
    EXPECT_EQ(Command1[1].backColour(), QColor(0, 255, 0)) << "the refusal gone, its own colour is back";
}

}  // namespace
}  // namespace tinctor::ui

namespace tinctor::ui {
namespace {

TEST_F(FormTest, LongCaptionIsShownSmallerUntilItFitsShortOneKeepsItsSize) {
    SampleForm form;
    Label& label = form.Label1[0];  // 1500 x 255 twips, 9 pt
    EXPECT_NEAR(label.font().pointSizeF(), 9, 0.01);
    label.setCaption("Absorption multiplier");
    EXPECT_LT(label.font().pointSizeF(), 9);
    EXPECT_TRUE(captionFits(&label));
    label.setCaption("%");
    EXPECT_NEAR(label.font().pointSizeF(), 9, 0.01);
    form.Command1[3].setCaption("A caption far too long for its button");
    EXPECT_LT(form.Command1[3].font().pointSizeF(), 9);
    EXPECT_GE(form.Command1[3].font().pointSizeF(), 6);
}

// A caption's size is measured once per text, font and room and then reused: every caption
// of a table, set in turn on labels and buttons of different rooms, shows at the size a fresh
// measurement finds, whether it is set for the first time or again after another.
TEST_F(FormTest, KeptCaptionSizesEqualFreshMeasurements) {
    const QString captions[] = {"first", "Absorption multiplier", "%", "A caption far too long for its button",
                                QString::fromUtf8("吸收倍率"), QString::fromUtf8("配方計算結果 Recipe result"),
                                "END", "x"};
    auto sizesOf = [&](bool kept) {
        captionSizeCacheEnabled() = kept;
        SampleForm form;
        std::vector<QString> sizes;
        for (int round = 0; round < 2; ++round)
            for (const QString& c : captions) {
                for (QWidget* control : {static_cast<QWidget*>(&form.Label1[0]), static_cast<QWidget*>(&form.Label1[7]),
                                         static_cast<QWidget*>(&form.Command1[3])}) {
                    setCaption(control, c);
                    sizes.push_back(control->font().toString());  // the whole font, its size included
                    EXPECT_TRUE(captionFits(control) || control->font().pointSizeF() == 6) << c.toStdString();
                }
            }
        captionSizeCacheEnabled() = true;
        return sizes;
    };
    const std::vector<QString> fresh = sizesOf(false), kept = sizesOf(true);
    EXPECT_EQ(kept, fresh);
    // The table reaches both the design size and smaller ones.
    EXPECT_NE(*std::min_element(fresh.begin(), fresh.end()), *std::max_element(fresh.begin(), fresh.end()));
}

}  // namespace
}  // namespace tinctor::ui

namespace tinctor::ui {
namespace {

// A dark window with light text, as the main window and the workbench are.
const ControlSpec darkTable[] = {
    {ControlKind::Label, "Label1", 0, "header", 0, 0, 0, 1200, 255, rgb(192, 192, 192)},      // light back, window text
    {ControlKind::Label, "Label1", 1, "cell", 0, 0, 300, 1200, 255, rgb(0, 0, 0)},            // dark back, window text
    {ControlKind::Label, "Label1", 2, "chosen", 0, 0, 600, 1200, 255, rgb(192, 192, 192), rgb(255, 255, 255)},
    {ControlKind::Label, "Label1", 3, "window", 0, 0, 900, 1200, 255},                        // the window's own back
};

FormLook darkLook() {
    FormLook look;
    look.back = rgb(64, 64, 64);
    look.fore = rgb(224, 224, 224);
    return look;
}

class DarkForm : public Form {
public:
    DarkForm() : Form("DARK", darkLook()) {
        setClientSize(1500, 1500);
        build(darkTable);
    }
    LabelArray Label1{*this, "Label1"};
};

// Light window text on a light back of the control's own cannot be read: it is black there; a
// colour the table gives, and the window's text on a dark back, stay.
TEST(FormColours, WindowTextOnALightBackOfItsOwnIsBlack) {
    testing::qtApp();
    DarkForm form;
    EXPECT_EQ(foreColour(&form.Label1[0]), QColor(0, 0, 0));
    EXPECT_EQ(foreColour(&form.Label1[1]), QColor(224, 224, 224));
    EXPECT_EQ(foreColour(&form.Label1[2]), QColor(255, 255, 255));
    EXPECT_EQ(foreColour(&form.Label1[3]), QColor(224, 224, 224));
}

}  // namespace
}  // namespace tinctor::ui
