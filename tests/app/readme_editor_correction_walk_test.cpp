// The README's sections "The dye database editor" and "The correction window", walked as
// written on a fresh data root through the real windows opened from the real main window.
#include <QLineEdit>
#include <QPushButton>

#include "dyedata/dye_editor.h"
#include "engine/qc/qc_job_record.h"

#include "tests/app/readme_walk_fixture.h"
#include "tests/support/window_click.h"

namespace tinctor::app::readme {
namespace {

bool magenta(QWidget* w) { return w && ui::backColour(w) == ui::qb(ui::RefusalColour); }

class ReadmeEditorCorrection : public ReadmeWalk {
protected:
    // "Dye data" at the top right of the main window opens the editor.
    dyedata::zqma1* openEditor() {
        QWidget* dyeData = captioned(main, "Dye data");
        if (!dyeData) return nullptr;
        const QPoint at = dyeData->mapTo(main, QPoint(0, 0));
        EXPECT_LT(at.y(), main->height() / 8) << "at the top";
        EXPECT_GT(at.x() + dyeData->width(), main->width() / 2) << "on the right";
        return dynamic_cast<dyedata::zqma1*>(clickOpens(dyeData));
    }
    // The level row's box at `row` (1-based) of the editor, found under the "%" heading of the
    // level block: the row numbers 1-24 sit left of it.
    void measureLevel(dyedata::zqma1* editor, int row, const char* concentration) {
        type(&editor->Text1[row - 1], concentration);
        testing::click(&editor->Label1[row - 1]);
        measure("trial_dyeing.txt", button(editor, "Measure"),
                [editor] { return editor->Measurement && !editor->Measurement->waiting(); });
        if (editor->Measurement) started.push_back(editor->Measurement->programId());
    }
    // The names shown in the dye list of the editor's current page, and their level counts.
    static std::vector<std::pair<std::string, int>> listed(dyedata::zqma1* editor) {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < dyedata::ListRows; ++i)
            if (!textOf(editor->Label9[i]).empty())
                out.push_back({textOf(editor->Label9[i]), static_cast<int>(numberOf(editor->Label10[i]))});
        return out;
    }
};

// "420 dyes in 12 pages ... The demo material shows its sixteen dyes with six to ten levels
// each."
TEST_F(ReadmeEditorCorrection, DyeDataListsTheDemoMaterialsSixteenDyesInTwelvePages) {
    toEnglish();
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    for (int p = 1; p <= 12; ++p) EXPECT_TRUE(shows(editor, std::to_string(p).c_str())) << "page " << p;
    const auto dyes = listed(editor);
    EXPECT_EQ(dyes.size(), 16u);
    for (const auto& [name, levels] : dyes) {
        EXPECT_GE(levels, 6) << name;
        EXPECT_LE(levels, 10) << name;
    }
}

// The access code typed (and nothing else: the next click is on "save"), or the small grey
// label left of its box clicked, enables "save".
TEST_F(ReadmeEditorCorrection, TheAccessCodeOrTheGreyLabelEnablesSave) {
    toEnglish();
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    QWidget* save = button(editor, "save");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled());
    // The grey label left of the code box.
    QWidget* grey = nullptr;
    const QPoint box = placeOf(&editor->Text1[29]);
    for (QWidget* w : editor->findChildren<QWidget*>())
        if (w->isVisible() && !w->inherits("QLineEdit") && std::abs(placeOf(w).y() - box.y()) < 4 &&
            placeOf(w).x() < box.x() && (!grey || placeOf(w).x() > placeOf(grey).x()))
            grey = w;
    ASSERT_TRUE(grey);
    testing::click(grey);
    EXPECT_TRUE(save->isEnabled()) << "clicked";
    EXPECT_EQ(textOf(editor->Text1[29]), dyedata::AccessCode) << "the label types the code";
}

// A level measured and not saved keeps the window open at "OK" and "END" (magenta) and refuses
// another dye; "Clear" drops it; "save" stores the levels in ascending concentration.
TEST_F(ReadmeEditorCorrection, AnUnsavedLevelKeepsTheWindowUntilSaveOrClear) {
    toEnglish();
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    testing::click(&editor->Label9[0]);
    const auto before = listed(editor);
    ASSERT_FALSE(before.empty());
    const std::string first = before.front().first;
    const int levels = before.front().second;
    measureLevel(editor, levels + 1, "0.02");  // below the dye's lowest level
    for (const char* caption : {"OK", "END"}) {
        QWidget* b = button(editor, caption);
        testing::click(b);
        EXPECT_TRUE(editor->isVisible()) << caption;
        EXPECT_TRUE(magenta(b)) << caption;
    }
    testing::click(&editor->Label9[1]);
    EXPECT_TRUE(magenta(&editor->Label9[1])) << "another dye refused: its name, the row's control clicked, turns magenta";
    EXPECT_EQ(textOf(editor->Text1[24]), first) << "the dye stays loaded";
    testing::click(button(editor, "Clear"));
    testing::click(button(editor, "END"));
    EXPECT_FALSE(editor->isVisible()) << "after Clear END closes";

    editor = openEditor();
    ASSERT_TRUE(editor);
    testing::click(&editor->Label9[0]);
    measureLevel(editor, levels + 1, "0.02");
    // Typed into its box, and then "save" clicked at once (no Enter, no leaving the box first).
    qobject_cast<QLineEdit*>(&editor->Text1[29])->insert(QString::fromLatin1(dyedata::AccessCode));
    testing::clickWithReleaseWaiting(button(editor, "save"));

    EXPECT_EQ(listed(editor).front().second, levels + 1) << "the level is stored";
    EXPECT_NEAR(numberOf(editor->Text1[0]), 0.02, 1e-6) << "first, in ascending order";
    for (int k = 1; k <= levels; ++k) EXPECT_LT(numberOf(editor->Text1[k - 1]), numberOf(editor->Text1[k])) << k;
    testing::click(button(editor, "END"));
    EXPECT_FALSE(editor->isVisible());
}

// The bottom "Adjust" (teal, right of the teal "2") opens the correction window with the dyed
// recipe; its "Import" opens the record table with the standard, the dyed sample and the recipe
// dyes; SAVE keeps it in QC\RRRRR.dat (on disk d/zq18vrl/qc/rrrrr.dat); "Take" stands ready to hand the grid back.
TEST_F(ReadmeEditorCorrection, TheBottomAdjustCorrectsAndImportKeepsTheRecordTable) {
    firstMatch();
    QWidget* adjust = captioned(main, "Adjust", Where::Bottom);
    ASSERT_TRUE(adjust);
    QWidget* teal2 = nullptr;  // the nearest "2" left of it on its row
    for (QWidget* two : allCaptioned(main, QStringLiteral("2")))
        if (std::abs(placeOf(two).y() - placeOf(adjust).y()) < 4 && placeOf(two).x() < placeOf(adjust).x() &&
            (!teal2 || placeOf(two).x() > placeOf(teal2).x()))
            teal2 = two;
    EXPECT_TRUE(teal2) << "a \"2\" left of the bottom Adjust";
    QWidget* correction = clickOpens(adjust);
    ASSERT_TRUE(correction);
    for (const char* dye : {"Golden Yellow GR", "Red 3B", "Blue BR"}) EXPECT_TRUE(shows(correction, dye)) << dye;
    for (const char* caption : {"Used", "Pred.", "CLS"}) EXPECT_TRUE(shows(correction, caption)) << caption;
    QWidget* table = clickOpens(captioned(correction, "Import"));
    ASSERT_TRUE(table);
    for (const char* dye : {"Golden Yellow GR", "Red 3B", "Blue BR"}) EXPECT_TRUE(shows(table, dye)) << dye;
    EXPECT_TRUE(shows(table, "Take"));
    const fs::path file = engine::qcJobRecordPath();
    const auto before = fs::exists(file) ? fs::file_size(file) : 0;
    testing::click(button(table, "SAVE"));
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_GT(fs::file_size(file), before) << "a record more";
    EXPECT_EQ(fs::relative(file, root.path()).generic_string(), "d/zq18vrl/qc/rrrrr.dat");
}

// The captions the README quotes in Traditional Chinese: the editor's "基礎", "測色", "確認",
// "清除" and the correction window's "輸入" and the record table's "取".
TEST_F(ReadmeEditorCorrection, TheTraditionalCaptionsTheReadmeQuotes) {
    firstMatch();
    QWidget* dyeData = captioned(main, "Dye data");
    QWidget* adjust = captioned(main, "Adjust", Where::Bottom);
    // Back to Traditional Chinese: the language switch goes English, Traditional, Simplified.
    testing::click(captioned(main, "State", Where::Left));
    QApplication::processEvents();
    EXPECT_EQ(textOf(*dyeData), "基礎");
    QWidget* editor = clickOpens(dyeData);
    ASSERT_TRUE(editor);
    for (const char* caption : {"測色", "確認", "清除"}) EXPECT_TRUE(button(editor, caption)) << caption;
    testing::click(&dynamic_cast<dyedata::zqma1*>(editor)->Command1[0]);  // END
    EXPECT_FALSE(editor->isVisible());
    QWidget* correction = clickOpens(adjust);
    ASSERT_TRUE(correction);
    QWidget* table = clickOpens(captioned(correction, "輸入"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(shows(table, "取"));
}

}  // namespace
}  // namespace tinctor::app::readme
