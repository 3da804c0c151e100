// The README's sections after "A first match", each walked on a fresh data root through the
// real windows: the window is reached by the caption (and place) the README names, and what the
// README says the window shows is read off the screen or the files.
#include <QLineEdit>
#include <cstdio>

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

TEST_F(Readme, DyeSetsAutoTheMatchingRunAndTheMiListOpen) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    struct Entry {
        const char* caption;
        Where where;
    };
    for (const Entry& e : {Entry{"Dye sets", Where::Top}, Entry{"Auto", Where::Left}, Entry{"CCN (3)", Where::Left},
                           Entry{"Mi Vrl", Where::Left}}) {
        QWidget* opened = clickOpens(captioned(main, e.caption, e.where));
        EXPECT_TRUE(opened) << e.caption;
        if (opened) opened->hide();
    }
}

TEST_F(Readme, ModOpensTheConceptPages) {
    toEnglish();
    EXPECT_TRUE(clickOpens(captioned(main, "MOD")));
}

TEST_F(Readme, ConvertOpensTheWorkbenchWithTheGridsRecipe) {
    firstMatch(false);
    QWidget* workbench = clickOpens(captioned(main, "Convert"));
    ASSERT_TRUE(workbench);
    EXPECT_TRUE(shows(workbench, Yellow)) << "column A holds the grid's recipe";
}

TEST_F(Readme, Caption420OpensTheBasisCurvesAndTheTeal2TheAuxiliaries) {
    toEnglish();
    EXPECT_TRUE(clickOpens(captioned(main, "420")));
    EXPECT_TRUE(clickOpens(leftOf(captioned(main, "Adjust", Where::Bottom), "2")));
}

TEST_F(Readme, SetupAndTheSmallLOpenTheFactorSetsAndTheDilutionSeries) {
    toEnglish();
    EXPECT_TRUE(clickOpens(captioned(main, "Setup")));
    EXPECT_TRUE(clickOpens(captioned(main, "L", Where::Bottom)));
    testing::click(captioned(main, "400"));  // the K/S ladder of record 1
    EXPECT_NE(ui::backColour(captioned(main, "400")), ui::qb(ui::RefusalColour));
}

TEST_F(Readme, TheLeftAdjustOpensTheColourDescriptionAndBaseDyesItsDyeDataEditor) {
    firstMatch();
    QWidget* description = clickOpens(captioned(main, "Adjust", Where::Left));
    ASSERT_TRUE(description);
    QWidget* editor = clickOpens(captioned(description, "Base dyes"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(shows(editor, Yellow)) << "the demo ships hue-circle data of its dyes";
}

TEST_F(Readme, LibraryAndQcOpenTheirWindows) {
    toEnglish();
    QWidget* library = clickOpens(captioned(main, "Library", Where::Left));
    ASSERT_TRUE(library);
    library->hide();
    QWidget* qc = clickOpens(captioned(main, "QC"));
    ASSERT_TRUE(qc);
    // The centre box: a box reading "0" at the lower left, the review orders right of it.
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
