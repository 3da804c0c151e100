// The main window's number boxes, each given a negative number, an exponent form, a value above
// its quantity's range and a long text (and a value it takes): a value its quantity cannot
// have, or that its stored field or the weighed column cannot hold, is refused in the refusal
// colour with the value kept and nothing fed from it changed; a value it can hold is taken.
// On the README's first match: the standard, three dyes, VRL and 10 kg of fabric.
#include <iostream>
#include <sstream>

#include "engine/dyes/dye_database.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/refusal.h"

namespace tinctor::app::mainentries {
namespace {

using readme::ReadmeWalk;
using readme::textOf;

enum class Verdict { Refused, Taken };

struct Entry {
    const char* box;  // the box, by the caption over it
    int index;        // its index in the main window's entry boxes
    const char* typed;
    Verdict verdict;
};

constexpr auto R = Verdict::Refused;
constexpr auto T = Verdict::Taken;
constexpr const char* LongText = "1234567890123456789012345";

const Entry Entries[] = {
    // The fabric weight (kg): at most 99999 kg, 12 characters in the job record.
    {"kg", 3, "-5", R},
    {"kg", 3, "1e9", R},
    {"kg", 3, "100000", R},
    {"kg", 3, LongText, R},
    {"kg", 3, "2e1", R},
    // A stock solution's strength (%): above 0, at most 100, and the grams it asks for within
    // the weighed column's places.
    {"Stock %", 26, "-5", R},
    {"Stock %", 26, "0", R},
    {"Stock %", 26, "1e9", R},
    {"Stock %", 26, "150", R},
    {"Stock %", 26, "1e-9", R},
    {"Stock %", 26, LongText, R},
    {"Stock %", 26, "5e1", R},
    // The total bath (kg): at most 99999 kg, and a bath the fabric leaves liquor in.
    {"Total kg", 36, "-5", R},
    {"Total kg", 36, "1e9", R},
    {"Total kg", 36, "100000", R},
    {"Total kg", 36, LongText, R},
    {"Total kg", 36, "1e2", R},
    // A recipe amount (% of the fabric): at most 100. (One it takes is predicted around at the
    // next calculation, so what it then shows is the prediction's.)
    {"recipe amount", 16, "-5", R},
    {"recipe amount", 16, "1e9", R},
    {"recipe amount", 16, "150", R},
    {"recipe amount", 16, LongText, R},
    // The depth change (%): -100 (nothing left to dye) to 1000.
    {"depth change", 25, "-5", T},
    {"depth change", 25, "1e9", R},
    {"depth change", 25, "-150", R},
    {"depth change", 25, LongText, R},
    {"depth change", 25, "abc", R},
    // An earlier addition counts in addition mode only: outside it every change is refused.
    {"Last", 41, "-5", R},
    {"Last", 41, "1e9", R},
    {"Last", 41, LongText, R},
    // The pass limits: a negative limit is refused, and so is one above 15, the largest either
    // limit may be; one out of its own range is taken and replaced by the evaluation with its
    // bound.
    {"pass limit", 37, "-5", R},
    {"pass limit", 37, "12", T},
    {"pass limit", 37, "1e9", R},
    {"pass limit", 37, "abc", R},
    // The depth-scale record: two characters; a number outside 1 to 81 is record 1.
    {"depth scale", 40, "-5", T},
    {"depth scale", 40, "1e9", R},
    {"depth scale", 40, LongText, R},
};

class MainEntries : public ReadmeWalk {
protected:
    std::vector<std::string> weighedColumn() {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r) out.push_back(textOf(main->Label8[26 + r]));
        for (int r = 1; r <= 9; ++r) out.push_back(textOf(main->Text1[40 + r]));
        out.push_back(textOf(main->Label1[134]));  // water
        return out;
    }
};

TEST_F(MainEntries, EveryNumberBoxRefusesWhatItsQuantityCannotBeAndKeepsItsValue) {
    firstMatch(false);
    ASSERT_FALSE(textOf(main->Label8[27]).empty()) << "grams to weigh";
    // The boxes named by caption are those under it.
    EXPECT_EQ(boxUnder("kg"), &main->Text1[3]);
    EXPECT_EQ(boxUnder("Stock %"), &main->Text1[26]);
    EXPECT_EQ(boxUnder("Total kg"), &main->Text1[36]);
    std::ostringstream table;
    table << "box | entry | expected | seen\n";
    for (const Entry& e : Entries) {
        SCOPED_TRACE(std::string(e.box) + " <- " + e.typed);
        QWidget* box = &main->Text1[e.index];
        const std::string before = textOf(*box);
        const auto weighed = weighedColumn();
        type(box, e.typed);
        const bool refused = ui::showsRefusalLook(*box) && textOf(*box) == before;
        const bool taken = !ui::showsRefusalLook(*box) && textOf(*box) == e.typed;
        table << e.box << " | " << e.typed << " | " << (e.verdict == R ? "refused" : "taken") << " | "
              << (refused ? "refused" : taken ? "taken" : "\"" + textOf(*box) + "\"") << "\n";
        if (e.verdict == R) {
            EXPECT_TRUE(refused) << "shows \"" << textOf(*box) << "\"";
            EXPECT_EQ(weighedColumn(), weighed) << "nothing fed from the box changed";
            EXPECT_NE(textOf(main->Label8[27]), "0.0");
        } else {
            EXPECT_TRUE(taken) << "shows \"" << textOf(*box) << "\"";
        }
        // The box shows what it held again, for the next entry.
        type(box, before);
        EXPECT_EQ(textOf(*box), before);
    }
    std::cout << table.str();
}

// A stock strength of 50 % weighs twice the grams of 100 %, and 1e9 % is refused with the
// grams kept: never "0.0" grams of a dye the recipe needs.
TEST_F(MainEntries, AStockStrengthWeighsItsShareAndAnImpossibleOneKeepsTheGrams) {
    firstMatch(false);
    const double full = readme::numberOf(main->Label8[27]);
    ASSERT_GT(full, 0);
    type(&main->Text1[26], "50");
    EXPECT_NEAR(readme::numberOf(main->Label8[27]), 2 * full, 0.011);
    const std::string grams = textOf(main->Label8[27]);
    for (const char* typed : {"1e9", "150", "0"}) {
        SCOPED_TRACE(typed);
        type(&main->Text1[26], typed);
        EXPECT_EQ(textOf(main->Text1[26]), "50");
        EXPECT_EQ(textOf(main->Label8[27]), grams);
    }
}

// A dye whose stored price is below 0 (written before the dye editor refused such a price) has
// no price: the recipe's cost is not shown as a figure that leaves it out, but as unknown.
TEST_F(MainEntries, ARecipeWithADyeOfNegativeStoredPriceShowsNoCostFigure) {
    firstMatch();
    testing::click(button(main, "VRL"));
    ASSERT_EQ(textOf(main->Label1[55]), "0.75") << "the README's price of the corrected recipe";
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::FindByName, record, "Red 3B", material));
    ASSERT_GT(record, 0);
    engine::dyeDatabase().DyeHeaderBuffer.unitPrice = -3;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, {}, material));
    testing::click(button(main, "VRL"));
    EXPECT_FALSE(textOf(main->Text1[17]).empty()) << "Red 3B is still a dye of the recipe";
    EXPECT_EQ(textOf(main->Label1[55]), "---");
}

}  // namespace
}  // namespace tinctor::app::mainentries
