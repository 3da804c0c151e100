// The entry-box behaviour every array of boxes shares.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "tests/support/qt_app.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::ui {
namespace {

constexpr auto T = ControlKind::Text;

const ControlSpec boxes[] = {
    {T, "Text1", 0, "", 0, 0, 0, 1500, 375},      {T, "Text1", 1, "", 0, 0, 400, 1500, 375},
    {T, "Text1", 2, "", 0, 0, 800, 1500, 375},    {T, "Text1", 5, "", 0, 0, 1200, 1500, 375},
    {T, "Text1", 6, "", 0, 0, 1600, 1500, 375},
};

class BoxForm : public Form {
public:
    BoxForm() : Form("BOXES", FormLook{}) {
        setClientSize(3000, 2400);
        build(boxes);
        Text1.LostFocus = [this](int i) { left.push_back(i); };
    }
    TextArray Text1{*this, "Text1"};
    std::vector<int> left;
};

void key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

QWidget* focused() { return QApplication::focusWidget(); }

class EntryBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        windows().reset();
        form.show();
        form.activateWindow();
        form.Text1[0].setFocus();
        QApplication::processEvents();
    }
    testing::QtAppFirst qt;
    BoxForm form;
};

TEST_F(EntryBoxTest, FocusLiftsTheLengthLimitAndPutsTheCaretAtTheStart) {
    form.Text1[1].setText("12.5");
    form.Text1[1].setMaxLength(2);
    form.Text1[1].setCursorPosition(4);
    form.Text1[1].setFocus();
    QApplication::processEvents();
    if (focused() != &form.Text1[1]) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(form.Text1[1].cursorPosition(), 0);
    EXPECT_EQ(form.Text1[1].maxLength(), 32767);
}

TEST_F(EntryBoxTest, TypingOverwritesTheCharacterAfterTheCaret) {
    if (focused() != &form.Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    form.Text1[0].setText("123");
    form.Text1[0].setCursorPosition(0);
    key(&form.Text1[0], Qt::Key_9, "9");
    key(&form.Text1[0], Qt::Key_8, "8");
    EXPECT_EQ(form.Text1[0].text(), "983");
    form.Text1[0].setCursorPosition(3);
    key(&form.Text1[0], Qt::Key_7, "7");  // at the end it appends
    EXPECT_EQ(form.Text1[0].text(), "9837");
}

TEST_F(EntryBoxTest, EnterWalksForwardAcrossTheGapsAndWrapsUpGoesBack) {
    if (focused() != &form.Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    const int expected[] = {1, 2, 5, 6, 0};
    for (int next : expected) {
        key(focused(), Qt::Key_Return, "\r");
        QApplication::processEvents();
        EXPECT_EQ(focused(), &form.Text1[next]) << "to box " << next;
    }
    key(focused(), Qt::Key_Up);  // not from the first box
    EXPECT_EQ(focused(), &form.Text1[0]);
    form.Text1[5].setFocus();
    QApplication::processEvents();
    key(focused(), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(focused(), &form.Text1[2]);
    // Every box left reported its own index.
    EXPECT_EQ(form.left, (std::vector<int>{0, 1, 2, 5, 6, 0, 5}));
}

TEST_F(EntryBoxTest, EnterFromTheWrapBoxGoesToTheFirst) {
    if (focused() != &form.Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    form.Text1.wrapAfter = 2;
    form.Text1[5].setFocus();
    QApplication::processEvents();
    key(focused(), Qt::Key_Return, "\r");
    QApplication::processEvents();
    EXPECT_EQ(focused(), &form.Text1[0]);
}

}  // namespace
}  // namespace tinctor::ui

namespace tinctor::ui {
namespace {

TEST_F(EntryBoxTest, TextPutByTheProgramShowsFromItsStart) {
    // A dye name longer than its box: the colourist must see how it begins.
    setCaption(&form.Text1[5], "Golden Yellow GR extra long name");
    EXPECT_EQ(form.Text1[5].cursorPosition(), 0);
}

// Whether the box shows its whole text at the font it shows it in.
bool showsWhole(const QLineEdit& box) {
    return QFontMetrics(box.font()).horizontalAdvance(box.text()) <= entryRoom(box);
}

TEST_F(EntryBoxTest, TextSetByAnyCallIsFittedAndOneCutEvenAtSixPointsIsInTheToolTip) {
    // A box 1500 twips wide: a dye name of the demo material fits when shown smaller.
    EXPECT_FALSE(QFontMetrics(form.Text1[5].font()).horizontalAdvance(QStringLiteral("Golden Yellow GR Extra")) <=
                 entryRoom(form.Text1[5]));
    form.Text1[5].setText(QStringLiteral("Golden Yellow GR Extra"));
    EXPECT_TRUE(showsWhole(form.Text1[5]));
    EXPECT_EQ(form.Text1[5].cursorPosition(), 0);
    EXPECT_TRUE(form.Text1[5].toolTip().isEmpty());
    const QString forty = QStringLiteral("Reactive Golden Yellow GR Reactive Golde");
    form.Text1[5].setText(forty);
    EXPECT_FALSE(showsWhole(form.Text1[5]));
    EXPECT_EQ(form.Text1[5].font().pointSizeF(), 6);
    EXPECT_EQ(form.Text1[5].toolTip(), forty);
    form.Text1[5].setText(QStringLiteral("Red 3B"));
    EXPECT_TRUE(form.Text1[5].toolTip().isEmpty());
}

TEST_F(EntryBoxTest, ATypedTextKeepsItsSizeWhileTypedAndIsFittedWhenTheBoxIsLeft) {
    if (focused() != &form.Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    const double size = form.Text1[0].font().pointSizeF();
    form.Text1[0].setText("Golden Yellow GR Extra");  // typed
    EXPECT_EQ(form.Text1[0].font().pointSizeF(), size);
    form.Text1[1].setFocus();
    QApplication::processEvents();
    EXPECT_LT(form.Text1[0].font().pointSizeF(), size);
    EXPECT_TRUE(showsWhole(form.Text1[0]));
}

// Keys can reach a box before its window is made active (a window just shown, a test's key
// events): each key is taken where the one before it left the caret, not at the start.
TEST_F(EntryBoxTest, KeysReachingABoxWithoutTheFocusFollowOneAnother) {
    ASSERT_NE(focused(), &form.Text1[2]);
    form.Text1[2].setCursorPosition(0);
    for (const char* typed : {"2", ".", "5"}) key(&form.Text1[2], 0, QString::fromLatin1(typed));
    EXPECT_EQ(form.Text1[2].text(), "2.5");
}

TEST_F(EntryBoxTest, ABoxLeftBehindShowsItsTextFromTheStart) {
    if (focused() != &form.Text1[0]) GTEST_SKIP() << "no keyboard focus on this platform";
    form.Text1[0].setText("Golden Yellow GR extra long name");  // typed: the caret at the end
    form.Text1[1].setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.Text1[0].cursorPosition(), 0);
}

}  // namespace
}  // namespace tinctor::ui
