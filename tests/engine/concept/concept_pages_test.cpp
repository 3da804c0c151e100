// The page-text reader of the concept pages window: what it keeps, what it drops (and names),
// and the page file read afresh from the data root.
#include "engine/concept/concept_pages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

// Feeds page text to the parser and checks both results it hands back: a map of pages by name and
// a list of problems, one for each refused line. Refusals do not stop the parse, so most tests set
// good and bad lines side by side and check that the good ones stay untouched. Two tests go past
// the size limits, where many page names are cut off but an overlong file is refused whole. The
// last test goes through the file on disk instead, by way of a fixture that writes below a
// temporary root.
TEST(ConceptPagesParse, KeepsLinesWithTheirNumbersColoursAndBlanks) {
    // The awkward bytes are deliberate: a byte order mark ahead of the comment sign, line ends of
    // both kinds, and blanks around the numbers and after the closing quote. None of them may
    // raise a problem or leak into a text.
    const ConceptPages file = parseConceptPages(
        "\xEF\xBB\xBF# comment\r\n"
        "[P1]\r\n"
        "2 15 \"heading\"\r\n"
        "  4   11   \"  two leading, two trailing  \"  \r\n"
        "5 0 \"say \"quoted\" words\"\n"
        "\n"
        "[P2]\n"
        "1 14 \"   \"\n");
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    ASSERT_EQ(file.pages.size(), 2u);
    const ConceptPage& p1 = file.pages.at("P1");
    EXPECT_EQ(p1.count, 5);
    EXPECT_EQ(p1.texts[2], "heading");
    EXPECT_EQ(p1.colours[2], 15);
    EXPECT_EQ(p1.texts[3], "");  // a missing number is a blank line
    EXPECT_EQ(p1.texts[4], "  two leading, two trailing  ");
    EXPECT_EQ(p1.colours[4], 11);
    // The text runs from the first quote to the last one on the line, so inner quotes need no
    // escaping.
    EXPECT_EQ(p1.texts[5], "say \"quoted\" words");
    const ConceptPage& p2 = file.pages.at("P2");
    EXPECT_EQ(p2.count, 1);
    EXPECT_EQ(p2.texts[1], "   ");  // a line of blanks is kept as such: the window shows a blank band
}

// Each bad line must cost only itself: one problem, with the page around it kept.
TEST(ConceptPagesParse, DropsAndNamesWhatAPageCannotShow) {
    struct Case {
        const char* line;
        const char* why;
    };
    // A number that cannot be read and one out of range have different messages: 49 is read and
    // then refused by range, while 9999999 and -1 do not count as line numbers at all. The tab is
    // valid UTF-8 but is refused under the same message as the broken sequences.
    const Case cases[] = {
        {"0 15 \"line zero\"", "outside 1..48"},
        {"49 15 \"past the last line\"", "outside 1..48"},
        {"9999999 15 \"huge\"", "no line number"},
        {"-1 15 \"negative\"", "no line number"},
        {"3 16 \"colour sixteen\"", "outside 0..15"},
        {"3 -2 \"negative colour\"", "no colour"},
        {"3 15 no quotes", "double quotes"},
        {"3 15 \"open", "double quotes"},
        {"3 15", "no colour"},
        {"x 15 \"text\"", "no line number"},
        {"3 15 \"bad \xC3\x28 byte\"", "UTF-8"},
        {"3 15 \"overlong \xC0\xAF\"", "UTF-8"},
        {"3 15 \"cut \xE7\xB3\"", "UTF-8"},
        {"3 15 \"tab\there\"", "UTF-8"},
        {"[bad name]", "not a page name"},
        {"[MOD", "[NAME]"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("[P]\n1 15 \"kept\"\n") + c.line + "\n";
        const ConceptPages file = parseConceptPages(text);
        ASSERT_EQ(file.problems.size(), 1u) << c.line;
        EXPECT_NE(file.problems[0].find("line 3"), std::string::npos) << file.problems[0];
        EXPECT_NE(file.problems[0].find(c.why), std::string::npos) << c.line << " -> " << file.problems[0];
        ASSERT_TRUE(file.pages.count("P")) << c.line;
        // Many cases use line number 3, so a count of 1 also shows that a refused line does not
        // raise the count.
        EXPECT_EQ(file.pages.at("P").count, 1) << c.line;
        EXPECT_EQ(file.pages.at("P").texts[1], "kept") << c.line;
    }
}

TEST(ConceptPagesParse, FirstOfTwiceGivenLinesAndPagesHolds) {
    const ConceptPages file = parseConceptPages(
        "4 11 \"before any page\"\n"
        "[A]\n3 11 \"first\"\n3 14 \"second\"\n"
        "[A]\n7 11 \"from the second A\"\n"
        "[B]\n3 14 \"B's own line 3\"\n");
    ASSERT_EQ(file.problems.size(), 4u);
    EXPECT_NE(file.problems[0].find("outside a page"), std::string::npos);
    EXPECT_NE(file.problems[1].find("given twice"), std::string::npos);
    EXPECT_NE(file.problems[2].find("given twice"), std::string::npos);
    EXPECT_EQ(file.problems[3], "line 6: a text line outside a page");  // the refused page's lines go too
    EXPECT_EQ(file.pages.at("A").texts[3], "first");
    EXPECT_EQ(file.pages.at("A").colours[3], 11);
    EXPECT_EQ(file.pages.at("A").count, 3);
    EXPECT_EQ(file.pages.at("B").texts[3], "B's own line 3");  // line numbers are per page
}

TEST(ConceptPagesParse, APageNeverPassesTheWindowsFortyEightLines) {
    std::string text = "[LONG]\n";
    for (int k = 1; k <= 60; ++k) text += std::to_string(k) + " 11 \"line " + std::to_string(k) + "\"\n";
    const ConceptPages file = parseConceptPages(text);
    EXPECT_EQ(file.problems.size(), 12u);
    const ConceptPage& page = file.pages.at("LONG");
    EXPECT_EQ(page.count, 48);
    EXPECT_EQ(page.texts[48], "line 48");
    EXPECT_EQ(page.texts[49], "");
}

TEST(ConceptPagesParse, AFileOfManyPageNamesKeepsNoMoreThanItsLimit) {
    // Every page holds its 201 texts: a file of names alone must not take the memory.
    std::string text;
    for (int p = 0; p < 5000; ++p) text += "[P" + std::to_string(p) + "]\n";
    const ConceptPages file = parseConceptPages(text);
    EXPECT_EQ(file.pages.size(), ConceptPageLimit);
    // Each name past the limit gives a problem of its own, and the earliest names are the ones
    // kept.
    EXPECT_EQ(file.problems.size(), 5000 - ConceptPageLimit);
    EXPECT_TRUE(file.pages.count("P0"));
    EXPECT_FALSE(file.pages.count("P4999"));
}

TEST(ConceptPagesParse, TooLargeAFileIsNoPageFile) {
    // The page at the start is well formed and the filler is a comment line, so only the size can
    // be the reason for refusal. The text is 13 bytes over the limit.
    const std::string text = "[P]\n1 11 \"x\"\n" + std::string(ConceptFileLimit, '#');
    const ConceptPages file = parseConceptPages(text);
    EXPECT_TRUE(file.pages.empty());
    EXPECT_EQ(file.problems.size(), 1u);
}

class ConceptPagesFile : public testing::WithTempRoot {
protected:
    void write(const std::string& text) {
        // An output stream does not create folders, so they must exist before the file is opened.
        std::filesystem::create_directories(conceptPagesPath().parent_path());
        // The stream is a temporary, closed at the end of the statement, so a read that follows
        // sees the whole text.
        std::ofstream(conceptPagesPath(), std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(ConceptPagesFile, ReadsThePageByNameAfreshOnEveryCall) {
    EXPECT_EQ(conceptPagesPath(), root.path() / "d" / "dozi" / "modzq_pages.txt");
    ConceptPage page;
    EXPECT_EQ(readConceptPage("MOD012", page), ConceptRead::NoFile);
    write("[MOD012]\n2 15 \"one\"\n");
    EXPECT_EQ(readConceptPage("MOD08", page), ConceptRead::NoPage);
    ASSERT_EQ(readConceptPage("MOD012", page), ConceptRead::Found);
    EXPECT_EQ(page.texts[2], "one");
    write("[MOD012]\n3 14 \"two\"\n99 14 \"dropped\"\n");
    std::vector<std::string> problems;
    ASSERT_EQ(readConceptPage("MOD012", page, &problems), ConceptRead::Found);
    EXPECT_EQ(page.texts[2], "");
    EXPECT_EQ(page.texts[3], "two");
    EXPECT_EQ(page.count, 3);
    EXPECT_EQ(problems.size(), 1u);
    // The file has to go first, as a folder cannot be made under a name already taken.
    std::filesystem::remove(conceptPagesPath());
    std::filesystem::create_directory(conceptPagesPath());  // a folder in the file's place
    EXPECT_EQ(readConceptPage("MOD012", page), ConceptRead::NoFile);
}

}  // namespace
}  // namespace tinctor::engine
