// The README's sections after "A first match", each walked on a fresh data root through the
// real windows: the window is reached by the caption (and place) the README names, and what the
// README says the window shows is read off the screen or the files. The search windows of "The
// dye tables" are walked in readme_search_walk_test.cpp and readme_dye_table_walk_test.cpp.
#include <QLineEdit>
#include <cstdio>

#include "dyedata/basis_curve_window.h"

#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

constexpr const char* Yellow = "Golden Yellow GR";

class Readme : public RefusalFreeWalk {
protected:
    // The control reading `caption` nearest left of `of` on its row.
    QWidget* leftOf(QWidget* of, const char* caption) {
        if (!of) return nullptr;
        QWidget* best = nullptr;
        const QPoint o = placeOf(of);
        for (QWidget* w : allCaptioned(main, QString::fromUtf8(caption))) {
            const QPoint p = placeOf(w);
            if (std::abs(p.y() - o.y()) > of->height() / 2 || p.x() >= o.x()) continue;
            if (!best || p.x() > placeOf(best).x()) best = w;
        }
        EXPECT_TRUE(best) << "\"" << caption << "\" left of \"" << textOf(*of) << "\"";
        return best;
    }
};

// The second copy's refusal is walked by the program test, with a second process.
TEST_F(Readme, TheMainWindowFollowsTheTitleWindowAtAClickOnATitleLine) {
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(program.title && program.title->isVisible());
}

TEST_F(Readme, AFirstMatchSavesTheJobToTheTopOfTheJobList) {
    firstMatch();
    // "Weigh g" shows grams for 10 kg of fabric: 10 000 g x the corrected percent (a dyed
    // sample in adjust mode weighs the corrected recipe).
    EXPECT_TRUE(shows(main, "Weigh g"));
    for (int r = 1; r <= 3; ++r) {
        const double corrected = numberOf(main->Label8[35 + r]);
        ASSERT_GT(corrected, 0.0) << r;
        EXPECT_NEAR(numberOf(main->Label8[26 + r]), 10000 * corrected / 100, 0.06) << "row " << r;
    }
    testing::click(captioned(main, "SAVE", Where::Left));  // the job's SAVE, not the write-back
    EXPECT_TRUE(shows(main, "BR-001")) << "the saved job heads the job list";
    QWidget* colourNumber = boxUnder("Colour no.");
    ASSERT_TRUE(colourNumber);
    EXPECT_EQ(textOf(*colourNumber), "") << "the window is ready for the next job";
}

TEST_F(Readme, DyeDataOpensTheDyeDatabaseWithTheDemoDyes) {
    toEnglish();
    QWidget* editor = clickOpens(captioned(main, "Dye data"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(shows(editor, Yellow)) << "the demo material's dyes are listed";
}

TEST_F(Readme, TheBottomAdjustOpensTheCorrectionWindowAndImportTheRecordTable) {
    firstMatch();
    QWidget* correction = clickOpens(captioned(main, "Adjust", Where::Bottom));
    ASSERT_TRUE(correction);
    QWidget* table = clickOpens(captioned(correction, "Import"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(shows(table, Yellow)) << "the record table holds the recipe dyes' codes";
}

TEST_F(Readme, TheDyesButtonsOpenTheDyeTableAndTheSelectionTable) {
    toEnglish();
    QWidget* dyeTable = clickOpens(captioned(main, "Dyes", Where::Top));  // top left of the grid
    ASSERT_TRUE(dyeTable);
    EXPECT_TRUE(shows(dyeTable, Yellow));
    dyeTable->hide();
    QWidget* selection = clickOpens(captioned(main, "Dyes", Where::Bottom));  // the bottom row
    ASSERT_TRUE(selection);
    EXPECT_TRUE(shows(selection, Yellow));
}

// "MOD", then a method's button: its page of lines, as data/concept_pages.txt holds them.
TEST_F(Readme, ModOpensTheConceptPagesAndAButtonShowsItsPage) {
    toEnglish();
    QWidget* pages = clickOpens(captioned(main, "MOD"));
    ASSERT_TRUE(pages);
    testing::click(captioned(pages, "系統概念"));
    EXPECT_TRUE(shows(pages, "Tinctor 是一套電腦配色專家系統"));
}

TEST_F(Readme, ConvertOpensTheWorkbenchWithTheGridsRecipe) {
    firstMatch(false);
    QWidget* workbench = clickOpens(captioned(main, "Convert"));
    ASSERT_TRUE(workbench);
    EXPECT_TRUE(shows(workbench, Yellow)) << "column A holds the grid's recipe";
}

// "420": page 1 shows the two stored samples with their shares (yellow, red, blue adding up to
// 10): the trial dyeing is the standard's recipe dyed weaker, so its shares are the standard's
// and its total lower. The teal "2": the auxiliaries editor.
TEST_F(Readme, Caption420ShowsTheStoredSamplesSharesAndTheTeal2TheAuxiliaries) {
    toEnglish();
    auto* basis = dynamic_cast<dyedata::YRB31*>(clickOpens(captioned(main, "420")));
    ASSERT_TRUE(basis);
    double total[2] = {};
    double shares[2][3] = {};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row + 1);
        const QWidget* cells[3] = {&basis->Label5[row], &basis->Label6[row], &basis->Label7[row]};
        for (int c = 0; c < 3; ++c) shares[row][c] = numberOf(*cells[c]);
        EXPECT_NEAR(shares[row][0] + shares[row][1] + shares[row][2], 10.0, 0.01);
        EXPECT_GT(shares[row][0], shares[row][2]) << "the brown is mostly yellow";
        total[row] = numberOf(basis->Label8[row]);
        EXPECT_GT(total[row], 0);
    }
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(shares[1][c], shares[0][c], 0.3) << "share " << c;
    EXPECT_GT(total[1] / total[0], 0.75);
    EXPECT_LT(total[1] / total[0], 0.95);
    basis->hide();
    EXPECT_TRUE(clickOpens(leftOf(captioned(main, "Adjust", Where::Bottom), "2")));
}

// "Setup": the 24 factor sets. The small "L": the dilution series; "400": the K/S ladder of the
// shipped record 1 (Black B from 8 % by 0.892 a step).
TEST_F(Readme, SetupShowsTheFactorSetsAndTheSmallLAnd400TheShippedLadder) {
    toEnglish();
    QWidget* factors = clickOpens(captioned(main, "Setup"));
    ASSERT_TRUE(factors);
    for (int k = 1; k <= 24; ++k) EXPECT_TRUE(shows(factors, std::to_string(k).c_str())) << "set " << k;
    factors->hide();
    QWidget* series = clickOpens(captioned(main, "L", Where::Bottom));
    ASSERT_TRUE(series);
    series->hide();
    QWidget* ladder = clickOpens(captioned(main, "400"));  // the K/S ladder of record 1
    ASSERT_TRUE(ladder);
    EXPECT_NE(ui::backColour(captioned(main, "400")), ui::qb(ui::RefusalColour));
    EXPECT_TRUE(shows(ladder, "8.0000")) << "the first step";
    EXPECT_TRUE(shows(ladder, "0.8920")) << "the ratio a step";
}

TEST_F(Readme, TheLeftAdjustOpensTheColourDescriptionAndBaseDyesItsDyeDataEditor) {
    firstMatch();
    QWidget* description = clickOpens(captioned(main, "Adjust", Where::Left));
    ASSERT_TRUE(description);
    QWidget* editor = clickOpens(captioned(description, "Base dyes"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(shows(editor, Yellow)) << "the demo ships hue-circle data of its dyes";
}

// The first match saved; today's standard measured again ("Standard": SAVE leaves the window
// empty for the next job). "Library", then its "Standard" (the library of standards), "Build
// library" and "Search": the saved job is found at no difference; a click on its row shows its
// recipe, and "OK" lists it in the main window's job list with its difference.
TEST_F(Readme, TheColourLibraryFindsTheSavedJobByTodaysStandard) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));  // the job's SAVE, not the write-back
    measureInMain("standard.txt", "Standard");
    QWidget* library = clickOpens(captioned(main, "Library", Where::Left));
    ASSERT_TRUE(library);
    testing::click(captioned(library, "Standard"));
    testing::click(captioned(library, "Build library"));
    QWidget* standard = captioned(library, "Standard");
    ASSERT_TRUE(standard);
    QWidget* indexed = nullptr;  // the count left of "Standard"
    for (QWidget* w : library->findChildren<QWidget*>()) {
        const QPoint p = placeOf(w), o = placeOf(standard);
        if (w->isVisible() && std::abs(p.y() - o.y()) <= standard->height() / 2 && p.x() < o.x() &&
            (!indexed || p.x() > placeOf(indexed).x()))
            indexed = w;
    }
    ASSERT_TRUE(indexed);
    EXPECT_EQ(textOf(*indexed), "1") << "one job indexed";
    testing::click(captioned(library, "Search", Where::Right));  // the button, not the order switch
    QWidget* hit = captioned(library, "BR-001");
    ASSERT_TRUE(hit) << "the saved job's standard is found";
    EXPECT_EQ(textOf(*rightOf(library, hit)), "0.00") << "at no difference";
    testing::click(hit);
    for (const char* dye : {Yellow, "Red 3B", "Blue BR"}) EXPECT_TRUE(shows(library, dye)) << "its recipe lists " << dye;
    testing::click(captioned(library, "OK"));
    EXPECT_FALSE(library->isVisible());
    settleMain();
    QWidget* listed = captioned(main, "BR-001");
    ASSERT_TRUE(listed);
    EXPECT_EQ(textOf(*rightOf(main, listed)), "0.00") << "the job list shows the hit with its difference";
}

// The teal "2": the auxiliaries editor. Row "1", a code and a name typed into the boxes under
// "Code" and "Name", the access code into the box at the bottom left, and the "SAVE" beside it:
// row 1 of the list shows the chemical, and it is there when the editor is opened again.
TEST_F(Readme, TheTeal2StoresAnAuxiliaryWithItsAccessCode) {
    toEnglish();
    QWidget* teal2 = leftOf(captioned(main, "Adjust", Where::Bottom), "2");
    QWidget* aux = clickOpens(teal2);
    ASSERT_TRUE(aux);
    testing::click(captioned(aux, "1", Where::Top));  // the first row's number
    type(boxesBelow(aux, captioned(aux, "Code")).front(), "SA01");
    type(boxesBelow(aux, captioned(aux, "Name")).front(), "SODA ASH");
    QWidget* save = button(aux, "SAVE");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled()) << "SAVE waits for the access code";
    QWidget* code = nullptr;  // the box left of SAVE
    for (QLineEdit* box : aux->findChildren<QLineEdit*>())
        if (box->isVisible() && std::abs(placeOf(box).y() - placeOf(save).y()) < save->height() &&
            placeOf(box).x() < placeOf(save).x())
            code = box;
    ASSERT_TRUE(code);
    type(code, "6813227409*");
    ASSERT_TRUE(save->isEnabled());
    testing::click(save);
    QWidget* stored = captioned(aux, "SODA ASH");
    ASSERT_TRUE(stored) << "the list shows the chemical once";
    EXPECT_FALSE(stored->inherits("QLineEdit")) << "in the list, not the edit row";
    testing::click(captioned(aux, "END"));
    EXPECT_FALSE(aux->isVisible());
    aux = clickOpens(teal2);
    ASSERT_TRUE(aux);
    EXPECT_TRUE(shows(aux, "SODA ASH")) << "kept on disk";
    EXPECT_TRUE(shows(aux, "SA01"));
    // The other way to the access code: a click on the first of the three "--" headers.
    save = button(aux, "SAVE");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled()) << "a new opening asks for the code again";
    const auto dashes = allCaptioned(aux, QStringLiteral("--"));
    ASSERT_EQ(dashes.size(), 3u);
    testing::click(*std::min_element(dashes.begin(), dashes.end(),
                                     [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); }));
    EXPECT_TRUE(save->isEnabled());
}

// "QC": its centre box reads "0", with the review orders' captions.
TEST_F(Readme, QcShowsTheReviewOrders) {
    toEnglish();
    QWidget* qc = clickOpens(captioned(main, "QC"));
    ASSERT_TRUE(qc);
    for (const char* caption : {"Centre", "By centre", "By standard"}) EXPECT_TRUE(shows(qc, caption)) << caption;
    EXPECT_TRUE(shows(qc, "0"));
}

TEST_F(Readme, ListWithTheListToggleOnPrintsAFilledSheet) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));  // the job's SAVE, not the write-back
    testing::click(captioned(main, "BR-001"));  // the saved job in the job list, on display
    QWidget* sheet = clickOpens(captioned(main, "List"));
    ASSERT_TRUE(sheet);
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    testing::click(captioned(sheet, "LIST"));
    const auto pdfs = pdfsUnder(root.path());
    ASSERT_EQ(pdfs.size(), 1u) << "one PDF in the print folder";
    EXPECT_EQ(pdfs.front().parent_path().filename().string(), "print");
    EXPECT_GT(fs::file_size(pdfs.front()), 1000u);
    std::string text;
    if (FILE* p = ::popen(("pdftotext -layout '" + pdfs.front().string() + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        ::pclose(p);
    }
    if (text.empty()) GTEST_SKIP() << "no pdftotext (scripts/setup installs poppler-utils)";
    // The dye names as their cells hold them (a long name is clipped to its cell).
    for (const char* expected : {"BR-001", "Golden Yellow", "Red 3B", "Blue BR", "D65"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace tinctor::app::readme
