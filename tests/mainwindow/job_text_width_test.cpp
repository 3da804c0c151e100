// The main window's boxes whose texts the job record keeps take no more than their fields hold:
// typing stops at the field's width (in code-page-950 bytes, two for a Chinese character) with
// the refusal colour, a longer text put into a box and left is refused back, and a longer text
// that reaches SAVE some other way is refused in its box rather than cut. A job saved and
// reloaded shows every text exactly as it was typed.
#include <QKeyEvent>

#include "engine/jobs/job_archive.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/window_click.h"

namespace tinctor::mainwindow::test::text_width {
namespace {

constexpr int StandardButton = 7, Save = 6;

// The fields of the job record (offsets and widths as the record's layout gives them).
struct StoredBox {
    int box;
    int width;
};
constexpr StoredBox StoredBoxes[] = {{0, 30}, {4, 30}, {1, 12}, {2, 12}, {3, 12}, {5, 30}, {6, 30}, {39, 40},
                                     {7, 20}, {8, 20}, {9, 20}, {10, 20}, {11, 20}, {12, 20}, {13, 20},
                                     {14, 20}, {15, 20}};

class JobTextWidth : public RecipeWorkflow {
protected:
    // Types `text` key by key into box `index`, as at the keyboard.
    void keyIn(int index, const QString& text) {
        ui::EntryBox& box = w->Text1[index];
        ASSERT_TRUE(testing::focusInto(&box));
        box.setCursorPosition(box.text().size());
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() ? Qt::Key_A : Qt::Key_Minus, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
    }
    void leave(int index) {
        ASSERT_TRUE(testing::focusInto(&w->Text1[index == 26 ? 27 : 26]));
    }
    bool refused(const QWidget& control) { return rgbOf(ui::backColour(&control)) == qbOf(ui::RefusalColour); }
    static QString repeated(const char* piece, int times) {
        QString s;
        for (int i = 0; i < times; ++i) s += QString::fromUtf8(piece);
        return s;
    }
};

TEST_F(JobTextWidth, ASeventyThreeCharacterColourNumberStopsAtThirtyAndComesBackAsShown) {
    QString typed;
    for (int i = 0; i < 73; ++i) typed += QChar('A' + i % 26);
    keyIn(0, typed);
    EXPECT_EQ(w->Text1[0].text(), typed.left(30)) << "the box takes what its field keeps";
    EXPECT_TRUE(refused(w->Text1[0])) << "the characters past the field are refused, with a sign";
    leave(0);
    // A whole job saved and reloaded shows the colour number as the box showed it.
    const std::string shown = w->Text1[0].text().toStdString();
    measure(StandardButton, standardCurve());
    float amounts[3] = {1.2f, 0.35f, 0.08f};
    typeRecipe(amounts);
    testing::click(&w->Command1[Save]);
    ASSERT_EQ(textOf(w->Text1[0]), "") << "saved";
    testing::click(&w->Label6[0]);
    EXPECT_EQ(textOf(w->Text1[0]), shown);
}

TEST_F(JobTextWidth, EveryStoredBoxTakesNoMoreThanItsField) {
    for (const StoredBox& b : StoredBoxes) {
        SCOPED_TRACE("Text1(" + std::to_string(b.box) + ")");
        w->Text1[b.box].setText("");
        keyIn(b.box, repeated("x", b.width + 5));
        EXPECT_EQ(w->Text1[b.box].text().size(), b.width);
        EXPECT_TRUE(refused(w->Text1[b.box]));
        // Chinese characters take two bytes of the field each.
        w->Text1[b.box].setText("");
        keyIn(b.box, repeated("紅", b.width));
        EXPECT_EQ(w->Text1[b.box].text(), repeated("紅", b.width / 2));
        w->Text1[b.box].setText("");
    }
}

TEST_F(JobTextWidth, ALongerTextPutIntoABoxIsRefusedBackWhenItIsLeft) {
    keyIn(4, "Cotton");
    leave(4);
    ASSERT_TRUE(testing::focusInto(&w->Text1[4]));
    w->Text1[4].setText(repeated("y", 31));  // pasted
    leave(4);
    EXPECT_EQ(w->Text1[4].text(), "Cotton");
    EXPECT_TRUE(refused(w->Text1[4]));
}

TEST_F(JobTextWidth, SaveRefusesATextLongerThanItsFieldInsteadOfCuttingIt) {
    measure(StandardButton, standardCurve());
    float amounts[3] = {1.2f, 0.35f, 0.08f};
    typeRecipe(amounts);
    type(0, "BR-001");
    // A phrase longer than the product field, as a pick puts it into its box.
    w->Text1[4].setText(repeated("z", 31));
    testing::click(&w->Command1[Save]);
    EXPECT_TRUE(refused(w->Text1[4]));
    EXPECT_TRUE(refused(w->Command1[Save]));
    EXPECT_EQ(textOf(w->Text1[0]), "BR-001") << "the job stays on the screen";
    EXPECT_FALSE(fs::exists(engine::jobFilePath("A", w->ArchiveMonthId))) << "nothing saved";
    // Shortened to its field, the job is saved whole.
    w->Text1[4].setText(repeated("z", 30));
    testing::click(&w->Command1[Save]);
    EXPECT_EQ(textOf(w->Text1[0]), "") << "saved";
    int32_t record = 1;
    ASSERT_TRUE(engine::JobArchiveFile(engine::ReadRecord, record, w->ArchiveMonthId));
    EXPECT_EQ(engine::jobArchive().JobBuffer.ProductName, repeated("z", 30).toStdString());
}

}  // namespace
}  // namespace tinctor::mainwindow::test::text_width
