// The README's sections "The concept pages", "The recipe workbench", "More dye data: basis
// curves and auxiliaries" and "K/S factor sets, dilution series and the K/S ladder", walked
// sentence by sentence on a fresh data root through the real windows opened from the real main
// window: the captions the README quotes, where it says they sit, and what it says a click does.
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "conversion/recipe_workbench.h"
#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/ks_factor_editor.h"

#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReadmeDyeData : public ReadmeWalk {
protected:
    // True when `w` lies in the given half of `window` (by its centre).
    static bool inRightHalf(QWidget* window, QWidget* w) {
        return w && window->mapFromGlobal(placeOf(w)).x() + w->width() / 2 > window->width() / 2;
    }
    static bool inBottomHalf(QWidget* window, QWidget* w) {
        return w && window->mapFromGlobal(placeOf(w)).y() + w->height() / 2 > window->height() / 2;
    }
};

// "MOD" in the bottom row; the buttons and pages are in Traditional Chinese in every language;
// the pages are installed as <root>/d/dozi/modzq_pages.txt, and an edited copy there is kept.
TEST_F(ReadmeDyeData, TheConceptPagesAreTraditionalInEveryLanguageAndTheirFileIsInstalledAndKept) {
    const fs::path pages = platform::hostPath("d:\\dozi\\modzq_pages.txt");
    ASSERT_TRUE(fs::exists(pages));
    EXPECT_EQ(bytesOf(pages), bytesOf(testing::sourceDataDir() / "concept_pages.txt"));
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        nextLanguage();  // English, Simplified... each in turn
        QWidget* mod = captioned(main, "MOD");
        ASSERT_TRUE(mod);
        EXPECT_TRUE(inBottomHalf(main, mod)) << "MOD is in the bottom row";
        QWidget* window = clickOpens(mod);
        ASSERT_TRUE(window);
        QWidget* systemPage = button(window, "系統概念");
        ASSERT_TRUE(systemPage);
        EXPECT_FALSE(inRightHalf(window, systemPage) || inBottomHalf(window, systemPage)) << "top left";
        testing::click(systemPage);
        EXPECT_TRUE(shows(window, "Tinctor 是一套電腦配色專家系統"));
        window->hide();
        QApplication::processEvents();
    }
    // Your own edited copy is kept by the next scripts/run.
    { std::ofstream(pages, std::ios::app) << "# mine\n"; }
    const std::string mine = bytesOf(pages);
    const std::string install = (fs::path(std::getenv("TINCTOR_BUILD_DIR")) / "tools" / "install_data").string() +
                                " '" + testing::sourceDataDir().string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    EXPECT_EQ(bytesOf(pages), mine);
}

// "Convert" (green, left column) opens the workbench with the grid's recipe in column A; every
// caption the section quotes is on it in English, "Adjust by description" bottom right and
// "Brackets" top right; the D row's "+" and "-" stay disabled.
TEST_F(ReadmeDyeData, TheWorkbenchShowsTheCaptionsTheSectionQuotesWhereItSaysTheySit) {
    firstMatch(false);
    QWidget* convert = captioned(main, "Convert");
    ASSERT_TRUE(convert);
    EXPECT_FALSE(inRightHalf(main, convert)) << "left column";
    const QColor back = ui::backColour(convert);
    EXPECT_GT(back.green(), back.red() + 40) << "green";
    EXPECT_GT(back.green(), back.blue() + 40) << "green";
    auto* w = dynamic_cast<conversion::SWAP9*>(clickOpens(convert));
    ASSERT_TRUE(w);
    for (const char* quoted : {"Total DE", "Darker", "Lighter", "Hue direction", "Restore", "DE", "Up", "Mid", "Low",
                               "D", "C", "H", "Golden Yellow GR", "Red 3B", "Blue BR"})
        EXPECT_TRUE(shows(w, quoted)) << "\"" << quoted << "\"";
    QWidget* description = captioned(w, "Adjust by description");
    EXPECT_TRUE(inRightHalf(w, description) && inBottomHalf(w, description)) << "bottom right";
    QWidget* brackets = captioned(w, "Brackets");
    EXPECT_TRUE(inRightHalf(w, brackets) && !inBottomHalf(w, brackets)) << "top right";
}

// The auxiliaries: 32 rows a page on 19 pages.
TEST_F(ReadmeDyeData, TheAuxiliariesShow32RowsAPageOn19Pages) {
    toEnglish();
    QWidget* adjust = captioned(main, "Adjust", Where::Bottom);
    QWidget* teal2 = nullptr;
    for (QWidget* two : allCaptioned(main, QStringLiteral("2")))
        if (std::abs(placeOf(two).y() - placeOf(adjust).y()) < adjust->height() && placeOf(two).x() < placeOf(adjust).x() &&
            (!teal2 || placeOf(two).x() > placeOf(teal2).x()))
            teal2 = two;
    ASSERT_TRUE(teal2);
    EXPECT_EQ(teal2->toolTip().contains("auxiliar", Qt::CaseInsensitive), true) << teal2->toolTip().toStdString();
    auto* aux = dynamic_cast<dyedata::ZQdata*>(clickOpens(teal2));
    ASSERT_TRUE(aux);
    for (int row = 1; row <= 32; ++row) EXPECT_TRUE(shows(aux, std::to_string(row).c_str())) << "row " << row;
    EXPECT_FALSE(shows(aux, "33"));
    int tabs = 0;
    for (int k = 1; k <= 40; ++k) tabs += allCaptioned(aux, QString::number(k)).size() > (k <= 32 ? 1u : 0u);
    EXPECT_EQ(tabs, 19) << "page tabs under the list";
}

// "Setup" ("設定") in the bottom row: the 24 sets and CLS, COPY and SAVE.
TEST_F(ReadmeDyeData, SetupReadsSheDingInTraditionalAndItsEditorHasClsCopyAndLowerCaseSave) {
    QWidget* setup = captioned(main, "設定");
    ASSERT_TRUE(setup);
    EXPECT_TRUE(inBottomHalf(main, setup));
    toEnglish();
    QWidget* editor = clickOpens(captioned(main, "Setup"));
    ASSERT_TRUE(editor);
    for (const char* quoted : {"CLS", "COPY", "save"}) EXPECT_TRUE(shows(editor, quoted)) << quoted;
    // The access code `6813227409*` in the box at the top left enables "save"; the dye
    // editor's code does not.
    auto* factors = dynamic_cast<dyedata::KS31ZQ*>(editor);
    ASSERT_TRUE(factors);
    QWidget* save = button(editor, "save");
    ASSERT_TRUE(save);
    QLineEdit& code = factors->Text1[dyedata::KsFactorCodeBox];
    for (const char* typed : {"4172039586*", "6813227409*"}) {
        type(&code, typed);
        factors->Text1[0].setFocus(Qt::MouseFocusReason);  // leaving the code box
        QApplication::processEvents();
        EXPECT_EQ(save->isEnabled(), std::string(typed) == "6813227409*") << typed;
    }
    // The other way: a click on the small dark square right of the code box.
    testing::click(button(editor, "end"));
    ASSERT_FALSE(editor->isVisible());
    editor = clickOpens(captioned(main, "Setup"));
    ASSERT_TRUE(editor);
    save = button(editor, "save");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled()) << "a new opening asks for the code again";
    EXPECT_EQ(textOf(factors->Text1[dyedata::KsFactorCodeBox]), "");
    QWidget* square = rightOf(editor, &factors->Text1[dyedata::KsFactorCodeBox]);
    ASSERT_TRUE(square);
    EXPECT_LE(square->width(), 30);
    testing::click(square);
    EXPECT_TRUE(save->isEnabled());
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) editor->grab().save(QString(keep) + "/ks_factor_walk.png");
}

// The small "L": record 1 brings its own analysis point, 27 (660 nm), and its name "Black B";
// a typed name of more than 7 characters, a start below 0.5 and a ratio of 1 are refused (the
// box turns light magenta and shows what it showed before).
TEST_F(ReadmeDyeData, TheDilutionSeriesLoadsRecord1AtPoint27AndRefusesTheEntriesTheSectionNames) {
    toEnglish();
    QWidget* small = captioned(main, "L", Where::Bottom);
    ASSERT_TRUE(small);
    auto* series = dynamic_cast<dyedata::print48*>(clickOpens(small));
    ASSERT_TRUE(series);
    QWidget* range = captioned(series, "1-31");
    ASSERT_TRUE(range);
    testing::click(&series->Label5[0]);  // record 1
    EXPECT_EQ(textOf(series->Text1[dyedata::PointBox]), "27");
    EXPECT_EQ(textOf(series->Text1[dyedata::SeriesNameBox]), "Black B");
    EXPECT_EQ(std::atof(textOf(series->Text1[dyedata::StartBox]).c_str()), 8.0);
    EXPECT_NEAR(std::atof(textOf(series->Text1[dyedata::RatioBox]).c_str()), 0.892, 1e-6);
    struct Entry {
        int box;
        const char* text;
        bool refused;
    };
    const Entry entries[] = {{dyedata::SeriesNameBox, "Black B2", true}, {dyedata::SeriesNameBox, "Black 7", false},
                             {dyedata::StartBox, "0.4", true},           {dyedata::StartBox, "0.5", false},
                             {dyedata::RatioBox, "1", true},             {dyedata::RatioBox, "0.64", true},
                             {dyedata::RatioBox, "0.65", false}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        QLineEdit& box = series->Text1[e.box];
        const std::string before = textOf(box);
        type(&box, e.text);
        // Left for another box, as the user goes on.
        series->Text1[dyedata::CodeBox].setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (e.refused) {
            EXPECT_EQ(textOf(box), before);
            EXPECT_EQ(ui::backColour(&box), ui::qb(ui::RefusalColour));
        } else {
            EXPECT_EQ(textOf(box), e.text);
        }
    }
}

// "420": own basis curves typed into a block, the access code in the box under the block SAVE
// button, a click on the block's edit flag, then SAVE: the curve is there at the next opening.
TEST_F(ReadmeDyeData, ABlockOfBasisCurvesIsSavedWithTheAccessCodeAndItsEditFlag) {
    toEnglish();
    QWidget* w420 = captioned(main, "420");
    auto* basis = dynamic_cast<dyedata::YRB31*>(clickOpens(w420));
    ASSERT_TRUE(basis);
    QLineEdit& first = basis->Text1[dyedata::blockBox(1, 0, 1)];
    const std::string before = textOf(first);
    const std::string typed = before == "0.5" ? "0.25" : "0.5";
    // The SAVE with the white box under it.
    QWidget* save = nullptr;
    QLineEdit* code = nullptr;
    for (QWidget* s : allCaptioned(basis, QStringLiteral("SAVE")))
        for (QLineEdit* box : basis->findChildren<QLineEdit*>())
            if (s->inherits("QPushButton") && box->isVisible() && placeOf(box).y() >= placeOf(s).y() + s->height() - 2 &&
                placeOf(box).y() <= placeOf(s).y() + 2 * s->height() && std::abs(placeOf(box).x() - placeOf(s).x()) < 4)
                save = s, code = box;
    ASSERT_TRUE(save && code) << "a SAVE button with a box under it";
    EXPECT_FALSE(save->isEnabled()) << "SAVE waits for the access code";
    type(code, "*KD604218*");
    first.setFocus(Qt::MouseFocusReason);  // leaving the code box
    QApplication::processEvents();
    ui::Label& flag = basis->Label2[27];  // the edit flag above block 1
    EXPECT_EQ(textOf(flag), "1");
    EXPECT_EQ(save, &basis->Command1[1]);
    EXPECT_EQ(code, &basis->Text1[0]);
    EXPECT_TRUE(save->isEnabled()) << "the access code left";
    testing::click(&flag);
    type(&first, typed);
    ASSERT_TRUE(save->isEnabled());
    testing::click(save);
    testing::click(captioned(basis, "END"));
    EXPECT_FALSE(basis->isVisible());
    basis = dynamic_cast<dyedata::YRB31*>(clickOpens(w420));
    ASSERT_TRUE(basis);
    EXPECT_EQ(std::atof(textOf(basis->Text1[dyedata::blockBox(1, 0, 1)]).c_str()), std::atof(typed.c_str()))
        << "was " << before;
    // The other way to the code: "420" in the row of wavelengths at the bottom of the window.
    QWidget* save2 = &basis->Command1[1];
    EXPECT_FALSE(save2->isEnabled()) << "a new opening asks for the code again";
    EXPECT_EQ(basis->EditFlags, "    ") << "no block flagged";
    EXPECT_EQ(textOf(basis->Text1[0]), "") << "the code box starts empty";
    testing::click(captioned(basis, "420", Where::Bottom));
    EXPECT_EQ(textOf(basis->Text1[0]), "*KD604218*") << "written into the code box";
    // The box left: the offscreen platform gives a reopened window no focus to move, so its
    // lost-focus handler is called as the box's focus-out calls it.
    basis->Text1.LostFocus(0);
    EXPECT_TRUE(save2->isEnabled());
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) basis->grab().save(QString(keep) + "/basis_walk.png");
}

// "400": the K/S ladder of record 1, 72 steps from 8 % down by 0.892 a step; the last step's
// concentration is 8 x 0.892^71 = 0.00239 %.
TEST_F(ReadmeDyeData, Caption400ShowsSeventyTwoStepsDownTo8Times0892ToThe71st) {
    toEnglish();
    QWidget* ladder = clickOpens(captioned(main, "400"));
    ASSERT_TRUE(ladder);
    int near72nd = 0, near36th = 0;
    for (QLabel* cell : ladder->findChildren<QLabel*>()) {
        if (!cell->isVisible() || textOf(*cell).empty()) continue;
        const double v = numberOf(*cell);
        near72nd += std::fabs(v - 0.0023933) < 0.00006;
        near36th += std::fabs(v - 0.1465075) < 0.0006;
    }
    EXPECT_GE(near72nd, 1) << "step 72 at 0.0024 %";
    EXPECT_GE(near36th, 1) << "step 36 at 0.1465 %";
    EXPECT_TRUE(shows(ladder, "72"));
    EXPECT_FALSE(shows(ladder, "73"));
}

// The workbench: own dyes typed into column B are fitted, a row selector lists substitute dyes,
// and the "OK" at the left ("確認" in Traditional) writes column B into the grid.
TEST_F(ReadmeDyeData, TheWorkbenchFitsColumnBListsSubstitutesAndItsLeftOkWritesColumnBIntoTheGrid) {
    firstMatch(false);
    auto* w = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
    ASSERT_TRUE(w);
    const char* own[3] = {"Yellow 3R", "Red 3B", "Blue BR"};
    for (int r = 0; r < 3; ++r) type(&w->Text1[18 + r], own[r]);
    for (int r = 0; r < 3; ++r) EXPECT_GT(numberOf(w->Text1[31 + r]), 0.0) << "row " << r + 1 << " fitted";
    // The row selector of row 1: substitutes for Golden Yellow GR.
    testing::click(&w->Label2[0]);
    EXPECT_EQ(w->Label2[0].toolTip().toStdString(), "List substitutes");
    int listed = 0;
    for (int p = 0; p < 48; ++p) listed += !textOf(w->Label15[p]).empty();
    EXPECT_GE(listed, 3) << "substitute dyes listed";
    QWidget* ok = captioned(w, "OK", Where::Left);
    ASSERT_EQ(ok, &w->Command1[1]);
    testing::click(ok);
    settleMain();
    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(textOf(*boxes[static_cast<std::size_t>(r)]), own[r]);
}

// The series is saved with "save" once the access code `4172039586*` is in the white box; "save"
// with a box holding a refused entry is refused and stores nothing.
TEST_F(ReadmeDyeData, TheDilutionSeriesSaveNeedsTheCodeAndRefusesABoxHoldingARefusedEntry) {
    toEnglish();
    auto* series = dynamic_cast<dyedata::print48*>(clickOpens(captioned(main, "L", Where::Bottom)));
    ASSERT_TRUE(series);
    testing::click(&series->Label5[0]);  // record 1
    QWidget* save = button(series, "save");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled());
    type(&series->Text1[dyedata::CodeBox], "4172039586*");
    series->Text1[dyedata::StartBox].setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(save->isEnabled()) << "the access code in the white box";
    QLineEdit& name = series->Text1[dyedata::SeriesNameBox];
    name.setFocus(Qt::MouseFocusReason);
    name.setText(QStringLiteral("Black B 8"));  // typed, not yet left
    testing::click(save);
    EXPECT_EQ(ui::backColour(save), ui::qb(ui::RefusalColour));
    testing::click(&series->Label5[1]);  // another record, then record 1 again
    testing::click(&series->Label5[0]);
    EXPECT_EQ(textOf(series->Text1[dyedata::SeriesNameBox]), "Black B") << "nothing stored";
}

}  // namespace
}  // namespace tinctor::app::readme
