// Refusals as the colourist meets them say why on the screen, in the language in use: the title
// bar of the refusing window carries the reason ("refused: …"), and a held note names the item
// that keeps a window in that language too. Each case is read from the title as shown, never
// from the program's log.
#include <QKeyEvent>

#include "colour/caption_table.h"
#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "qc/qc_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/form.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"

namespace tinctor::app::readme {
namespace {

// The held note of `title` (after "held:"), empty when it shows none.
QString heldNoteOf(const QString& title) {
    const QString head = QString::fromStdString(colour::captionText(ui::HeldText));
    const qsizetype at = title.indexOf(head);
    if (at < 0) return {};
    QString note = title.mid(at + head.size());
    if (const qsizetype reason = note.indexOf(QString::fromUtf8("  \u2014  ")); reason >= 0) note.truncate(reason);
    return note.trimmed();
}

// A word of two or more Latin letters: an English word where Chinese is in use.
bool hasLatinWord(const QString& text) {
    int run = 0;
    for (QChar c : text) {
        run = (c.unicode() < 128 && c.isLetter()) ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

class RefusalReasonsShown : public ReadmeWalk {
protected:
    // The title bar of `window` shows the reason `text` in the language in use.
    static void expectReason(QWidget* window, int text, const char* what) {
        ASSERT_TRUE(window);
        const QString shown = ui::refusalReasonOnTitle(*window);
        EXPECT_FALSE(shown.isEmpty()) << what << ": no reason on the title bar \"" << window->windowTitle().toStdString() << "\"";
        EXPECT_EQ(shown.toStdString(), colour::captionText(text)) << what;
        if (colour::captions().CurrentLanguage != 1) EXPECT_FALSE(hasLatinWord(shown)) << what << ": " << shown.toStdString();
    }
    // The keys of `text` typed into `box` (which has the focus), then Enter.
    static void typeKeys(QWidget* box, const QString& text) {
        box->window()->activateWindow();
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        for (QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &enter);
        QApplication::processEvents();
    }
    // Two clicks on the job list's state header: English, then Simplified Chinese.
    void toSimplified() {
        nextLanguage();
        nextLanguage();
        ASSERT_EQ(colour::captions().CurrentLanguage, 3);
    }
};

// "Auto" before any standard is measured opens nothing and says why, in each language.
TEST_F(RefusalReasonsShown, AutoWithoutAStandardSaysSoInEachLanguage) {
    for (int16_t language : {2, 1, 3}) {
        // Start-up Traditional; the state header then goes English, Traditional, Simplified.
        if (language == 1) nextLanguage();
        if (language == 3) {
            nextLanguage();
            nextLanguage();
        }
        ASSERT_EQ(colour::captions().CurrentLanguage, language);
        const auto before = shownWindows();
        testing::click(&main->Command1[1]);
        QApplication::processEvents();
        EXPECT_EQ(shownWindows(), before) << "no window opens";
        EXPECT_TRUE(ui::showsRefusalLook(main->Command1[1])) << "language " << language;
        expectReason(main, 4150, "Auto without a standard");
    }
}

// The colour number box takes 30 characters: the 31st typed key refuses the entry (magenta, the
// box shows what it held) and the title bar says why.
TEST_F(RefusalReasonsShown, AColourNumberTypedPastItsThirtyCharactersIsRefusedWithItsReason) {
    ui::EntryBox& colourNumber = main->Text1[0];
    typeKeys(&colourNumber, QStringLiteral("BR-001"));
    ASSERT_EQ(colourNumber.text(), QStringLiteral("BR-001"));
    typeKeys(&colourNumber, QString(31, QChar('A')));
    EXPECT_EQ(colourNumber.text(), QStringLiteral("BR-001")) << "the box shows what it held";
    EXPECT_TRUE(ui::showsRefusalLook(colourNumber));
    expectReason(main, ui::LongerThanFieldText, "a colour number of 31 characters");
}

// The dye table's OK over ten picks: the recipe has nine rows. The table keeps its picks and says why.
TEST_F(RefusalReasonsShown, TheDyeTablesOkOverTenPicksSaysWhy) {
    QWidget* table = clickOpens(captioned(main, "代碼", Where::Top));
    ASSERT_TRUE(table);
    for (const char* dye : {"Lemon Yellow 4G", "Yellow 3R", "Golden Yellow GR", "Orange 3R", "Scarlet 2G", "Red 3B",
                            "Rubine 5B", "Violet 5R", "Violet B", "Royal Blue R"})
        press(captioned(table, dye, Where::Left));
    QWidget* ok = button(table, "確認");
    ASSERT_TRUE(ok);
    testing::click(ok);
    QApplication::processEvents();
    EXPECT_TRUE(table->isVisible()) << "the table keeps its picks";
    EXPECT_TRUE(ui::showsRefusalLook(*ok));
    expectReason(table, 4120, "OK over ten picks");
}

// The record table's take: a standard with a point missing, then no correction window to take it.
TEST_F(RefusalReasonsShown, TheRecordTablesTakeSaysWhyInChinese) {
    firstMatch();
    QWidget* correction = clickOpens(captioned(main, "Adjust", Where::Bottom));
    ASSERT_TRUE(correction);
    auto* table = dynamic_cast<correction::CIERRR*>(clickOpens(captioned(correction, "Import")));
    ASSERT_TRUE(table);
    nextLanguage();  // Traditional
    ASSERT_EQ(colour::captions().CurrentLanguage, 2);
    type(&table->Text1[correction::gridBox(1, 5)], "0");
    testing::click(&table->Command1[6]);
    EXPECT_TRUE(ui::showsRefusalLook(table->Command1[6]));
    expectReason(table, 4111, "take of a standard with a point missing");
    type(&table->Text1[correction::gridBox(1, 5)], "40");
    EXPECT_EQ(ui::refusalReasonOnTitle(*table), "") << "the reason goes with its refusal";
    correction->hide();
    dynamic_cast<ui::Form*>(correction)->Unload();
    ASSERT_FALSE(correction::correctionWindow()->isLoaded());
    testing::click(&table->Command1[6]);
    expectReason(table, 4110, "take with no correction window open");
}

// QC's Measure without a name says why; a standard measured and not filed keeps QC, its held note
// naming the standard in Simplified Chinese.
TEST_F(RefusalReasonsShown, QcSaysWhyMeasureIsRefusedAndNamesTheHeldStandardInChinese) {
    firstMatch();
    toSimplified();
    auto* q = dynamic_cast<qc::qc*>(clickOpens(&main->Command1[4]));
    ASSERT_TRUE(q);
    const std::string name = textOf(q->Text1[0]);
    type(&q->Text1[0], "");
    testing::click(&q->Command2[3]);
    EXPECT_TRUE(ui::showsRefusalLook(q->Command2[3]));
    expectReason(q, 4130, "Measure without a name");
    type(&q->Text1[0], name.empty() ? "BR-001" : name);
    measure("standard.txt", &q->Command2[3], [q] { return q->Measurement && !q->Measurement->waiting(); });
    if (q->Measurement) started.push_back(q->Measurement->programId());
    ASSERT_TRUE(q->holdsUnfiledWork());
    testing::click(q->closeControl());
    ASSERT_TRUE(q->isVisible()) << "End is refused over the measured standard";
    const QString note = heldNoteOf(q->windowTitle());
    EXPECT_FALSE(note.isEmpty()) << q->windowTitle().toStdString();
    EXPECT_FALSE(hasLatinWord(note)) << note.toStdString();
    EXPECT_TRUE(note.endsWith(QString::fromStdString(colour::captionText(ui::NotSavedText)))) << note.toStdString();
}

// The workbench's held note names its item in Traditional Chinese ("列 3: B欄染料 未存檔").
TEST_F(RefusalReasonsShown, TheWorkbenchsHeldNoteNamesItsItemInChinese) {
    firstMatch(false);
    auto* bench = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
    ASSERT_TRUE(bench);
    bench->activateWindow();
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    nextLanguage();  // Traditional
    ASSERT_EQ(colour::captions().CurrentLanguage, 2);
    type(&bench->Text1[20], "Navy R");  // column B, row 3: another dye
    testing::click(&bench->Command1[6]);   // calculate
    ASSERT_TRUE(bench->holdsUnfiledWork());
    testing::click(&bench->Command1[0]);  // End
    ASSERT_TRUE(bench->isVisible());
    const QString note = heldNoteOf(bench->windowTitle());
    EXPECT_TRUE(note.startsWith(QString::fromStdString(colour::captionText(4210) + " "))) << note.toStdString();
    EXPECT_FALSE(hasLatinWord(note)) << note.toStdString();
}

// The main window's held note names the colour number in Traditional Chinese ("保留: 色序 未存檔").
TEST_F(RefusalReasonsShown, TheMainWindowsHeldNoteNamesTheColourNumberInChinese) {
    ASSERT_EQ(colour::captions().CurrentLanguage, 2);
    type(&main->Text1[0], "BR-009");
    testing::click(&main->Command1[0]);  // END
    ASSERT_TRUE(main->isVisible()) << "END is refused over the typed colour number";
    EXPECT_EQ(heldNoteOf(main->windowTitle()).toStdString(),
              colour::captionText(4200) + " " + colour::captionText(ui::NotSavedText));
}

}  // namespace
}  // namespace tinctor::app::readme
