// The README's sections after "A first match", each walked on a fresh data root through the
// real windows: the window is reached by the caption (and place) the README names, and what the
// README says the window shows is read off the screen or the files.
#include <QLineEdit>
#include <cstdio>

#include "dyedata/basis_curve_window.h"
#include "engine/dyes/dye_database.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "search/matching_run.h"
#include "search/mi_list.h"

#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

constexpr const char* Yellow = "Golden Yellow GR";

std::vector<fs::path> printedPdfs(const fs::path& root) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().extension() == ".pdf") out.push_back(e.path());
    return out;
}

class Readme : public ReadmeWalk {
protected:
    void TearDown() override {
        EXPECT_TRUE(ui::windows().refusals.empty()) << ui::windows().refusals.front();
        ReadmeWalk::TearDown();
    }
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
    // "Weigh g" shows grams for 10 kg: 10 000 g x the predicted percent.
    EXPECT_TRUE(shows(main, "Weigh g"));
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

TEST_F(Readme, DyeSetsAndAutoOpen) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    for (auto [caption, where] : {std::pair{"Dye sets", Where::Top}, std::pair{"Auto", Where::Left}}) {
        QWidget* opened = clickOpens(captioned(main, caption, where));
        EXPECT_TRUE(opened) << caption;
        if (opened) opened->hide();
    }
}

// "CCN (3)", then "VRL": the run over material 1 finds the three dyes the standard was mixed
// from as its best result; two result pictures and "ok 8" give the metamerism-index list.
TEST_F(Readme, TheMatchingRunFindsTheStandardsDyesFirstAndOkEightFillsTheMiList) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
    ASSERT_TRUE(run);
    testing::click(captioned(run, "VRL"));
    const engine::MatchRunResults results = engine::readMatchRunResults();
    ASSERT_GE(results.count, 2) << "results are paged";
    const auto best = engine::matchRunDyeNames(engine::dyeHeaderPath(1), results.records.front());
    EXPECT_EQ(std::set<std::string>(best.begin(), best.end()), (std::set<std::string>{Yellow, "Red 3B", "Blue BR"}));
    // The best result's picture, then the second, then "ok 8".
    testing::click(run->Picture1[0]);
    testing::click(run->Picture1[1]);
    testing::click(captioned(run, "ok 8"));
    EXPECT_FALSE(run->isVisible());
    const auto before = shownWindows();
    main->activateWindow();
    for (int k = 0; k < 50 && shownWindows() == before; ++k) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    QWidget* list = nullptr;
    for (QWidget* top : shownWindows())
        if (!before.count(top)) list = top;
    ASSERT_TRUE(list) << "the main window opens the metamerism-index list";
    EXPECT_TRUE(shows(list, Yellow)) << "the best candidate's dyes are listed";
    auto* mi = dynamic_cast<search::MIVRL*>(list);
    ASSERT_TRUE(mi);
    for (int r = 0; r < 2; ++r) EXPECT_FALSE(textOf(mi->Label12[r]).empty()) << "candidate " << r + 1 << " computed";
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

// "Library" opens the colour library; "QC" the QC window, its centre box reading "0" with the
// review orders' captions.
TEST_F(Readme, LibraryOpensAndQcShowsTheReviewOrders) {
    toEnglish();
    QWidget* library = clickOpens(captioned(main, "Library", Where::Left));
    ASSERT_TRUE(library);
    library->hide();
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
    const auto pdfs = printedPdfs(root.path());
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
