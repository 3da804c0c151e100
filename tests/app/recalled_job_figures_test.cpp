// A job saved and recalled from the job list shows the figures of what it holds: the recipe
// column's header names what the column holds, a recalled correction round shows the additions
// and percentages of its dyeing, the price is that of the recipe to dye, and the bath figures
// stand only while their total does. Walked through the whole program on the shipped sample
// measurements, as the README's "A first match" takes them.
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/format_pattern.h"
#include "tests/app/hand_over_figures.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::recalled {
namespace {

using readme::ReadmeWalk;
using readme::numberOf;
using readme::placeOf;
using readme::textOf;
namespace fs = std::filesystem;

constexpr const char* Dyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};

// Nine singles at `offset` of record 1 of a month file, as the disk holds them.
std::array<float, 9> storedSingles(const fs::path& file, std::size_t offset) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> record(433);
    in.read(record.data(), static_cast<std::streamsize>(record.size()));
    std::array<float, 9> values{};
    for (int d = 0; d < 9; ++d) std::memcpy(&values[static_cast<std::size_t>(d)], record.data() + offset + 4 * d, 4);
    return values;
}

class RecalledJob : public ReadmeWalk {
protected:
    QWidget* save() { return captioned(main, "SAVE", Where::Left); }
    void saveAndReload(const char* colourNumber = "BR-001") {
        testing::click(save());
        testing::click(captioned(main, colourNumber));  // the saved job in the job list
        QApplication::processEvents();
    }
    // The first match's steps on the English screen, in addition mode ("Add" for "Adjust").
    void matchAdding(const char* colourNumber) {
        measureInMain("standard.txt", "Standard");
        const auto boxes = dyeBoxes();
        ASSERT_GE(boxes.size(), 3u);
        for (int r = 0; r < 3; ++r) type(boxes[static_cast<std::size_t>(r)], Dyes[r]);
        testing::click(button(main, "VRL"));
        type(boxUnder("kg"), "10");
        type(boxUnder("Colour no."), colourNumber);
        testing::click(captioned(main, "Add", Where::Top));
        measureInMain("trial_dyeing.txt", "Dyed");
    }
    std::string header() const { return textOf(main->Label1[5]); }
};

// A reloaded job waits for its next dyeing: its column holds the recipe to dye, not the recipe
// that was dyed ("Dyed recipe" after adjust, "Used recipe" after an addition).
TEST_F(RecalledJob, TheRecipeColumnIsHeadedByWhatItHolds) {
    firstMatch();
    EXPECT_EQ(header(), "Dyed recipe") << "a dyed sample on the screen: the column is the recipe dyed";
    saveAndReload();
    EXPECT_EQ(header(), "Recipe");
    testing::click(button(main, "Clear"));
    matchAdding("BR-002");
    EXPECT_EQ(header(), "Used recipe");
    saveAndReload("BR-002");
    EXPECT_EQ(header(), "Recipe");
    // Round 1 brings its dyed sample back: the column is again the recipe dyed.
    testing::click(&main->Label18[0]);
    EXPECT_EQ(header(), "Used recipe");
}

// Round 1 of BR-001 clicked in the round table: the additions and "+%" of the dyeing, worked
// out from the stored round (amounts dyed and corrected recipe) as the dyeing's own rule does:
// k = the largest dyed / corrected (at least 1), addition = k x corrected - dyed.
TEST_F(RecalledJob, ARecalledRoundShowsTheAdditionsOfItsDyeing) {
    firstMatch();
    std::string atDyeing[3], percentAtDyeing[3];
    for (int r = 0; r < 3; ++r) {
        atDyeing[r] = textOf(main->Label8[r]);
        percentAtDyeing[r] = textOf(main->Label8[18 + r]);
        ASSERT_GT(std::atof(atDyeing[r].c_str()), 0) << Dyes[r];
    }
    saveAndReload();
    const fs::path rounds = engine::roundFilePath(engine::archiveBook(), main->ArchiveMonthId);
    testing::click(&main->Label18[0]);  // round "1"

    const auto dyed = storedSingles(rounds, 272), corrected = storedSingles(rounds, 333);
    double k = 1;
    for (int d = 0; d < 3; ++d) k = std::max(k, double(dyed[d]) / corrected[d]);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(Dyes[r]);
        const double addition = k * corrected[r] - dyed[r];
        EXPECT_NEAR(numberOf(main->Label8[r]), addition, 6e-6);
        EXPECT_EQ(textOf(main->Label8[r]), atDyeing[r]);
        const double percent = addition / dyed[r] * 100;
        EXPECT_EQ(textOf(main->Label8[18 + r]), platform::formatPattern(percent, percent >= 100 ? "##0" : "##0.0"));
        EXPECT_EQ(textOf(main->Label8[18 + r]), percentAtDyeing[r]);
    }
}

// "Price" of a reloaded job: the cost of the recipe it holds, the sum of amount / 100 x the
// dye's price per kg over its rows (the corrected recipe of the dyeing, so the same price).
TEST_F(RecalledJob, AReloadedJobShowsThePriceOfItsRecipe) {
    firstMatch();
    const std::string atDyeing = textOf(main->Label1[55]);
    ASSERT_FALSE(atDyeing.empty());
    saveAndReload();
    const auto& prices = readme::figures::demoPrices();  // read from the shipped dye file
    const auto amounts = [&] {
        std::ifstream in(engine::jobFilePath(engine::archiveBook(), main->ArchiveMonthId), std::ios::binary);
        std::vector<char> record(650);
        in.read(record.data(), static_cast<std::streamsize>(record.size()));
        std::array<float, 9> values{};
        for (int d = 0; d < 9; ++d) std::memcpy(&values[static_cast<std::size_t>(d)], record.data() + 400 + 4 * d, 4);
        return values;
    }();
    double cost = 0;
    for (int r = 0; r < 3; ++r) cost += amounts[static_cast<std::size_t>(r)] / 100.0 * prices.at(Dyes[r]);
    EXPECT_EQ(textOf(main->Label1[55]), platform::formatPattern(cost, "##0.00"));
    EXPECT_EQ(textOf(main->Label1[55]), atDyeing);
}

// "Water kg" stands while its total does: the total cleared, SAVE, Clear and another job each
// take it away.
TEST_F(RecalledJob, WaterGoesWithItsTotal) {
    firstMatch();
    QWidget* total = boxUnder("Total kg");
    ASSERT_TRUE(total);
    const QWidget& waterCell = main->Label1[134];
    type(total, "100");
    ASSERT_FALSE(textOf(waterCell).empty()) << "the bath of 100 kg shows its water";
    type(total, "");
    EXPECT_EQ(textOf(waterCell), "") << "total cleared";
    type(total, "100");
    ASSERT_FALSE(textOf(waterCell).empty());
    saveAndReload();
    EXPECT_EQ(textOf(waterCell), "") << "after SAVE, on the reloaded job";
    type(boxUnder("Total kg"), "100");
    ASSERT_FALSE(textOf(waterCell).empty());
    testing::click(&main->Label6[0]);  // the job list's row loads the job anew
    EXPECT_EQ(textOf(waterCell), "") << "another job loaded";
    type(boxUnder("Total kg"), "100");
    ASSERT_FALSE(textOf(waterCell).empty());
    testing::click(button(main, "Clear"));
    EXPECT_EQ(textOf(waterCell), "") << "after Clear";
}

// Over the total the window says how its bath figures are counted, whole, in each language.
TEST_F(RecalledJob, TheBathCaptionStandsOverTheTotalInEachLanguage) {
    firstMatch();
    QWidget* total = boxUnder("Total kg");
    ASSERT_TRUE(total);
    type(total, "100");
    const char* texts[3] = {"Bath: corrected recipe × liquor; Weigh g = g of stock solution", "浴量：修正配方按液量計，秤料 g 重為母液克數",
                            "浴量：修正配方按液量计，秤料 g 重为母液克数"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        QWidget* note = captioned(main, texts[language]);
        ASSERT_TRUE(note);
        EXPECT_LT(placeOf(note).y(), placeOf(total).y());
        EXPECT_LE(placeOf(note).x(), placeOf(total).x());
        EXPECT_TRUE(ui::captionFits(note));
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(main->grab().save(QString("%1/main_window_bath_%2.png").arg(keep).arg(language + 1)));
        }
        if (language == 2) break;
        // The job list's "State" header steps to the next language.
        const auto states = allCaptioned(main, language == 0 ? QStringLiteral("State") : QStringLiteral("狀態"));
        ASSERT_FALSE(states.empty());
        testing::click(*std::min_element(states.begin(), states.end(),
                                          [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); }));
    }
}

}  // namespace
}  // namespace tinctor::app::recalled
