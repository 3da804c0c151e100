// The shipped page file against the window's button table and the page texts as written:
// exactly the pages the buttons show, each page's count and first line, and the texts whose
// blanks matter.
#include <cmath>
#include <map>
#include <set>

#include "tests/concept/concept_fixture.h"

namespace tinctor::concepts::test {
namespace {

// Checks the loaded page file in three ways: its set of page names against the button table, each
// page's line count, first text line and colours against a table written here, and chosen lines
// character for character. The last test recomputes the percentages of the balance page instead of
// comparing texts. The tests read the pages through shippedPages(), and most fetch one by name
// with page(), whose at() throws on an unknown name, so a missing page fails the test that asks
// for it.
const engine::ConceptPage& page(const std::string& name) { return shippedPages().pages.at(name); }

// Lines count from 1, so 0 is free to mean that the page has no text at all.
int firstLine(const engine::ConceptPage& p) {
    for (int k = 1; k <= p.count; ++k)
        if (!p.texts[k].empty()) return k;
    return 0;
}

TEST(ShippedPageFile, ReadsWithoutAProblem) {
    for (const auto& problem : shippedPages().problems) ADD_FAILURE() << problem;
}

TEST(ShippedPageFile, HoldsExactlyThePagesTheButtonsShow) {
    std::set<std::string> named;
    for (int i = 2; i <= 31; ++i) {
        // Button 28 must name no page, which leaves 29 of the 30 buttons from 2 to 31.
        if (i == 28) {
            EXPECT_TRUE(pageOfButton(i).empty());
            continue;
        }
        const std::string name(pageOfButton(i));
        EXPECT_TRUE(shippedPages().pages.count(name)) << "button " << i << " finds no page " << name;
        named.insert(name);
    }
    // A set drops repeats, so two buttons naming the same page would bring this below 29.
    EXPECT_EQ(named.size(), 29u);
    std::set<std::string> inFile;
    for (const auto& [name, p] : shippedPages().pages) inFile.insert(name);
    // Equality also catches a page in the file that no button shows, which the lookups above would
    // miss.
    EXPECT_EQ(inFile, named);
    EXPECT_FALSE(shippedPages().pages.count("de889988"));
    EXPECT_FALSE(shippedPages().pages.count("MOD023"));
}

TEST(ShippedPageFile, EachPageHasItsCountAndFirstLine) {
    // From the table of pages by button and the pages' first lines as the texts stand.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"MOD012", {16, 2}}, {"MOD08", {15, 3}},   {"MOD010", {14, 2}},  {"MOD06", {14, 3}},   {"MOD05", {16, 1}},
        {"MOD07", {15, 2}},  {"MOD04", {15, 2}},   {"MOD011", {14, 2}},  {"MOD01", {16, 1}},   {"MOD03", {15, 2}},
        {"MOD015", {16, 1}}, {"MOD016", {16, 2}},  {"MOD024", {16, 2}},  {"MOD013", {15, 3}},  {"MOD09", {16, 2}},
        {"MOD014", {16, 1}}, {"MOD02", {15, 1}},   {"MOD019", {12, 2}},  {"MOD020", {16, 2}},  {"MOD021", {16, 2}},
        {"ZQS0005", {16, 2}}, {"ZQS0001", {15, 2}}, {"ZQS0002", {16, 2}}, {"ZQS0003", {16, 2}}, {"ZQS0004", {16, 2}},
        {"ZQS0006", {17, 1}}, {"ZQS0007", {16, 2}}, {"YRQQQQ1", {16, 2}}, {"de888888", {15, 2}},
    };
    // The map silently keeps one entry per name, so this catches a name entered twice in the table
    // above.
    ASSERT_EQ(expected.size(), 29u);
    for (const auto& [name, countAndFirst] : expected) {
        const engine::ConceptPage& p = page(name);
        EXPECT_EQ(p.count, countAndFirst.first) << name;
        EXPECT_EQ(firstLine(p), countAndFirst.second) << name;
        for (int k = 1; k <= p.count; ++k) {
            EXPECT_TRUE(p.colours[k] == 0 || p.colours[k] == 10 || p.colours[k] == 11 || p.colours[k] == 14 ||
                        p.colours[k] == 15)
                << name << " line " << k;
            // Colour 0 is allowed only on a line without text.
            if (!p.texts[k].empty()) {
                EXPECT_NE(p.colours[k], 0) << name << " line " << k;
            }
        }
    }
}

TEST(ShippedPageFile, TheLinesWhoseNumbersAndBlanksMatter) {
    const engine::ConceptPage& training = page("MOD019");
    int texts = 0;
    for (int k = 1; k <= training.count; ++k) texts += training.texts[k].empty() ? 0 : 1;
    EXPECT_EQ(texts, 7);
    EXPECT_EQ(training.texts[12], "(不適合進入調色作業學員可在此結業)");
    EXPECT_EQ(training.colours[12], 11);

    const engine::ConceptPage& longest = page("ZQS0006");
    EXPECT_EQ(longest.texts[17], "( 本系統在<RGB>顯示屏幕排列色立體，有些色域確實有困難)");
    EXPECT_EQ(longest.colours[17], 14);
    EXPECT_EQ(longest.texts[2], "在自然的色彩混色演化，兩色混色，在色相面只能成一線  ");  // two trailing blanks
    EXPECT_EQ(page("MOD01").colours[16], 10);  // the one light-green line
    EXPECT_EQ(page("MOD03").texts[6], " 是由選擇的配色組合影響其指數");  // a leading blank
    EXPECT_EQ(page("MOD015").texts[8], " < 彩度 >就是有黃、橙、紅、紫、藍、綠的色彩強度知覺 ");
    EXPECT_EQ(page("MOD04").texts[14], "(  可進入 < 代碼 >  程式參考各色料色向  )");

    const engine::ConceptPage& balance = page("de888888");
    EXPECT_EQ(balance.texts[3], "0.5g    最大誤差 2%");
    EXPECT_EQ(balance.colours[3], 15);
    EXPECT_EQ(balance.texts[8], "計量最大誤差   ( 天平 小數點 2 位 ) (0.04) ");
}

TEST(ShippedPageFile, BalanceTableIsTheResolutionOverTheWeightCutAfterTwoDecimals) {
    // Lines 3-6: the balance's 0.01 g; lines 9-15: the metering error 0.04 g.
    const engine::ConceptPage& balance = page("de888888");
    for (int k : {3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15}) {
        const std::string& line = balance.texts[k];
        // The weight is the first three characters: "0.5g" gives 0.5.
        const double weight = std::stod(line.substr(0, 3));
        const std::string percent = line.substr(line.rfind(' ') + 1);
        ASSERT_EQ(percent.back(), '%') << line;
        const double error = (k <= 6 ? 0.01 : 0.04) / weight * 100.0;
        // Cuts rather than rounds: 0.01 g over 0.5 g is 2 %, while 0.04 over 0.3 would be 13.333
        // and give 13.33. The 1e-9 keeps a product that lands just under a whole number from
        // losing 0.01.
        const double cut = std::floor(error * 100.0 + 1e-9) / 100.0;
        EXPECT_NEAR(std::stod(percent), cut, 1e-9) << line;
        // Three characters of weight and one of unit come first, so the four blanks start at index
        // 4.
        EXPECT_EQ(line.substr(4, 4), "    ") << line;
    }
}

}  // namespace
}  // namespace tinctor::concepts::test
