// k1199 clicked as the user does: the counts against sums of binomial coefficients worked
// here, the combination list's bytes, the list pages, the choices kept as clicked, and the
// right-hand END ending the program without storing anything.
#include <cstring>

#include "engine/recipes/combination_enumerator.h"
#include "search/combination_counter.h"
#include "tests/search/dye_table_fixture.h"

namespace tinctor::search::test {
namespace {

// Multiplying before dividing keeps each step exact, because after step i the value c is itself
// the binomial of n - k + i over i. For binomial(9, 2), c goes 1, then 1 * 8 / 1 = 8, then 8 * 9 /
// 2 = 36.
int64_t binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    int64_t c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Each test gets its own counter window, made only after the base fixture has prepared the data
// root and destroyed before the base resets the window modules.
class CounterTest : public DyeTableTest {
protected:
    void SetUp() override {
        DyeTableTest::SetUp();
        counter = std::make_unique<k1199>();
        counter->Show();
    }
    void TearDown() override {
        counter.reset();
        DyeTableTest::TearDown();
    }
    // The arguments are the numbers a user sees, while the label arrays start at 0, so nine slots
    // is Label4[8]. The count button comes last because it works from the three choices made
    // before it.
    void count(int dyeSlots, int fewest, int most) {
        testing::click(&counter->Label4[dyeSlots - 1]);
        testing::click(&counter->Label2[fewest - 1]);
        testing::click(&counter->Label3[most - 1]);
        testing::click(&counter->Command1[2]);
    }
    std::unique_ptr<k1199> counter;
};

TEST_F(CounterTest, CountsAreTheCombinationsOfEachSizeFromTheRaisedFewest) {
    struct Case {
        int dyeSlots, fewest, most;
        int64_t count;
    };
    // Sizes from max(2, fewest) to min(most, dyeSlots), or to 9 when the most is below that.
    const Case cases[] = {
        {9, 1, 6, binomial(9, 2) + binomial(9, 3) + binomial(9, 4) + binomial(9, 5) + binomial(9, 6)},  // 456
        {9, 5, 3, binomial(9, 5) + binomial(9, 6) + binomial(9, 7) + binomial(9, 8) + binomial(9, 9)},  // 256
        {9, 1, 1, (int64_t{1} << 9) - 1 - 9},                                                          // 502
        {5, 2, 9, (int64_t{1} << 5) - 1 - 5},                                                          // 26
        {24, 2, 6, 32000},  // capped: more than 190 000 combinations
        {1, 1, 6, 0},
    };
    // The literals check the binomial helper itself: 36 + 84 + 126 + 126 + 84 = 456, and below 126
    // + 84 + 36 + 9 + 1 = 256.
    EXPECT_EQ(cases[0].count, 456);
    EXPECT_EQ(cases[1].count, 256);
    // One window and one list file serve all the cases, so each count must replace the list before
    // it. The last case has to bring the file from 32000 * 20 = 640000 bytes down to none.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dyeSlots) + "/" + std::to_string(c.fewest) + "/" + std::to_string(c.most));
        count(c.dyeSlots, c.fewest, c.most);
        EXPECT_EQ(textOf(counter->Label1[CounterCountLabel]), std::to_string(c.count));
        EXPECT_EQ(testing::readBytes(engine::counterListPath()).size(), static_cast<std::size_t>(c.count) * 20);
        // The labels and variables keep what was clicked, not the enumerator's adjustments.
        EXPECT_EQ(counter->MinDyes, c.fewest);
        EXPECT_EQ(counter->MaxDyes, c.most);
        EXPECT_EQ(counter->DyeSlotCount, c.dyeSlots);
        EXPECT_EQ(backOf(counter->Label2[c.fewest - 1]), qbOf(11));
        EXPECT_EQ(backOf(counter->Label3[c.most - 1]), qbOf(11));
    }
    // The full total is 190026, which shows that the 32000 expected above comes from the limit and
    // not from the sum.
    EXPECT_GT(binomial(24, 2) + binomial(24, 3) + binomial(24, 4) + binomial(24, 5) + binomial(24, 6), 32000);
}

// Smaller combinations come first, and those of one size run in ascending order of their slots:
// six pairs, then four triples.
TEST_F(CounterTest, FourSlotsTwoToThreeGiveTheTenRecordsInTheirOrder) {
    count(4, 2, 3);
    const char* order[] = {"0102", "0103", "0104", "0203", "0204", "0304", "010203", "010204", "010304", "020304"};
    std::string expected;
    // A record is 20 bytes with two digits per slot, no separator and trailing spaces, so "0102"
    // is followed by 16 of them.
    for (const char* c : order) expected += std::string(c) + std::string(20 - std::strlen(c), ' ');
    const std::vector<uint8_t> bytes = testing::readBytes(engine::counterListPath());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(textOf(counter->Label5[i]), std::to_string(i + 1));
        EXPECT_EQ(textOf(counter->Label1[i]), order[i]);
    }
    EXPECT_EQ(textOf(counter->Label1[10]), "-");
    EXPECT_EQ(textOf(counter->Label1[314]), "-");
}

// Nothing is chosen before the count, so this covers the choices the window opens with: fewest 1,
// most 6, nine slots.
TEST_F(CounterTest, TheDefaultsGive456AndPageTwoEndsAtRecord456) {
    EXPECT_EQ(backOf(counter->Label2[0]), qbOf(11));
    EXPECT_EQ(backOf(counter->Label3[5]), qbOf(11));
    EXPECT_EQ(backOf(counter->Label4[8]), qbOf(11));
    testing::click(&counter->Command1[2]);
    EXPECT_EQ(textOf(counter->Label1[CounterCountLabel]), "456");
    EXPECT_EQ(backOf(counter->Label6[0]), qbOf(11));
    EXPECT_EQ(textOf(counter->Label5[314]), "315");
    EXPECT_EQ(textOf(counter->Label1[0]), "0102");
    testing::click(&counter->Label6[1]);
    EXPECT_EQ(backOf(counter->Label6[1]), qbOf(11));
    EXPECT_EQ(backOf(counter->Label6[0]), qbOf(7));
    EXPECT_EQ(textOf(counter->Label5[0]), "316");
    // A page holds 315 rows, so page two starts at record 316 and record 456 stands at index 456 -
    // 316 = 140.
    EXPECT_EQ(textOf(counter->Label5[140]), "456");
    EXPECT_NE(textOf(counter->Label1[140]), "-");
    EXPECT_EQ(textOf(counter->Label1[140]), "040506070809") << "the last combination of six of nine";
    EXPECT_EQ(textOf(counter->Label1[141]), "-");
    EXPECT_EQ(textOf(counter->Label1[314]), "-");
    testing::click(&counter->Label6[99]);
    // Row numbers follow from the page alone (100 * 315 = 31500), so they appear even where the
    // list has no record.
    EXPECT_EQ(textOf(counter->Label5[314]), "31500");
    for (int e : {0, 200, 314}) EXPECT_EQ(textOf(counter->Label1[e]), "-");
}

// No count is run first, so the page click meets a data root without a list file.
TEST_F(CounterTest, AMissingListShowsDashesAndIsNotCreated) {
    testing::click(&counter->Label6[0]);
    EXPECT_FALSE(fs::exists(engine::counterListPath()));
    EXPECT_EQ(textOf(counter->Label1[0]), "-");
    EXPECT_EQ(textOf(counter->Label5[0]), "1");
}

TEST_F(CounterTest, EachEndClosesOnlyTheCounterStoringNothing) {
    int ended = 0;
    ui::windows().EndProgram = [&] { ++ended; };
    int filesBefore = 0;
    // The window is already open here, so files made by opening it are in both totals and only the
    // END clicks can make a difference.
    for (const auto& e : fs::recursive_directory_iterator(root.path())) filesBefore += e.is_regular_file();
    for (int end : {1, 0}) {
        testing::click(&counter->Command1[end]);
        EXPECT_FALSE(counter->isVisible()) << end;
        EXPECT_EQ(ended, 0) << "the program goes on";
        // Shown again so that the other END also starts from a visible window.
        counter->Show();
    }
    int filesAfter = 0;
    for (const auto& e : fs::recursive_directory_iterator(root.path())) filesAfter += e.is_regular_file();
    EXPECT_EQ(filesAfter, filesBefore);
    EXPECT_FALSE(fs::exists(settingsFile(60)));
}

}  // namespace
}  // namespace tinctor::search::test
