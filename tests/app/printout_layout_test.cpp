// The printed pages of the README's walk, read back from the PDF as a colourist reads the paper:
// no word printed over another, none beyond the page, no drawing cut by its edge, every dye
// under its whole name, and the figures the sheet promises. The bracketing trials come from the
// colour description's LIST, the job sheet from the recipe sheet's LIST, both with the "List"
// toggle on and no printer set up (a PDF in the data root's print folder).
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "tests/app/printed_sheet_judges.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/pdf_words.h"
#include "tests/support/printed_page.h"

namespace tinctor::app::readme {
namespace {

class Printouts : public PrintingWalk {
protected:
    // Every word clear of the others and inside the page, each in clear paper (inked, under no
    // box), no ink at the edges; the rendered page kept as `name`_<language>.png where
    // TINCTOR_SCREENSHOT_DIR names a folder.
    void checkPage(const fs::path& pdf, const std::string& name, int language, double marginInch) {
        const testing::PdfPage page = testing::pdfPageWords(pdf.string());
        ASSERT_GT(page.words.size(), 20u) << pdf;
        for (const std::string& fault : testing::layoutFaults(page)) ADD_FAILURE() << name << " " << language << ": " << fault;
        const testing::PrintedPage paper = testing::renderedPage(pdf, 1, 100, pdf.parent_path() / "words_page.png");
        ASSERT_FALSE(paper.image.isNull()) << pdf;
        for (const std::string& fault : testing::wordInkFaults(paper, page))
            ADD_FAILURE() << name << " " << language << ": " << fault;
        const std::string ink = inkNearTheEdges(pdf, 1, marginInch);
        EXPECT_TRUE(ink.empty()) << name << " " << language << ": " << ink;
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            fs::copy_file(pageImageOf(pdf, 1), fs::path(keep) / (name + "_" + std::to_string(language) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
};

// The word `text` of the page (a test failure and null when it is not there).
const testing::PdfWord* wordOf(const testing::PdfPage& page, const std::string& text) {
    for (const testing::PdfWord& w : page.words)
        if (w.text == text) return &w;
    ADD_FAILURE() << "no word \"" << text << "\" on the page";
    return nullptr;
}

TEST_F(Printouts, TheBracketingTrialsPrintEachAmountBesideTheWholeDyeNameInEveryLanguage) {
    firstMatch();
    QWidget* description = clickOpens(captioned(main, "Adjust", Where::Left));
    ASSERT_TRUE(description);
    // The "List" toggle beside LIST is on from the window's loading: LIST prints.
    const fs::path pdf = printedBy([&] { testing::click(captioned(description, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    checkPage(pdf, "bracketing_trials_page", 1, 0.1);
    // The first block: each dye's whole name, then trials 1, 3 and 5 on its line.
    const testing::PdfPage page = testing::pdfPageWords(pdf.string());
    const testing::PdfWord* golden = wordOf(page, "Golden");
    ASSERT_TRUE(golden);
    const auto after = testing::wordsAfter(page, *golden);
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(after[0], "Yellow");
    EXPECT_EQ(after[1], "GR");
    for (std::size_t k = 2; k < 5; ++k) EXPECT_GT(std::atof(after[k].c_str()), 1.0) << after[k];
    // LIST confirms and closes the window; the list of the other languages.
    for (int language : {2, 3}) {
        nextLanguage();
        QWidget* again = clickOpens(captioned(main, language == 2 ? "調整" : "调整", Where::Left));
        ASSERT_TRUE(again);
        const fs::path other = printedBy([&] { testing::click(captioned(again, "LIST")); });
        ASSERT_FALSE(other.empty());
        checkPage(other, "bracketing_trials_page", language, 0.1);
    }
}

TEST_F(Printouts, TheJobSheetShowsTheWholeDyeNamesItsCostAndTheWholeDiagramInEveryLanguage) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));  // the job's SAVE, not the write-back
    testing::click(captioned(main, "BR-001"));
    QWidget* sheet = clickOpens(captioned(main, "List"));
    ASSERT_TRUE(sheet);
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    const fs::path pdf = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    checkPage(pdf, "job_sheet_pdf_page", 1, 0.15);
    const testing::PdfPage page = testing::pdfPageWords(pdf.string());

    // The recipe table: each whole name, then its amount; the cost of those amounts at the
    // demo's unit prices (price per kg of dye, amounts in % of the fabric weight): the cost of
    // the dyes for one kg of fabric, as the main window's "Price" figures it.
    const auto prices = printed_sheets::demoPrices();
    double cost = 0;
    for (const auto& [first, rest, name] :
         {std::tuple{"Golden", std::vector<std::string>{"Yellow", "GR"}, "Golden Yellow GR"},
          std::tuple{"Red", std::vector<std::string>{"3B"}, "Red 3B"},
          std::tuple{"Blue", std::vector<std::string>{"BR"}, "Blue BR"}}) {
        const testing::PdfWord* w = wordOf(page, first);
        ASSERT_TRUE(w) << name;
        const auto after = testing::wordsAfter(page, *w);
        ASSERT_GT(after.size(), rest.size()) << name;
        for (std::size_t k = 0; k < rest.size(); ++k) EXPECT_EQ(after[k], rest[k]) << name;
        const double amount = std::atof(after[rest.size()].c_str());
        EXPECT_GT(amount, 0.05) << name;
        ASSERT_TRUE(prices.count(name)) << name;
        cost += amount / 100 * prices.at(name);
    }
    const testing::PdfWord* costWord = wordOf(page, "Cost");
    ASSERT_TRUE(costWord);
    const auto figure = testing::wordsAfter(page, *costWord);
    ASSERT_FALSE(figure.empty()) << "the cost is printed";
    EXPECT_NEAR(std::atof(figure.front().c_str()), cost, 0.011) << figure.front();

    for (int language : {2, 3}) {
        nextLanguage();
        const fs::path other = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
        ASSERT_FALSE(other.empty());
        checkPage(other, "job_sheet_pdf_page", language, 0.15);
    }
}

}  // namespace
}  // namespace tinctor::app::readme
