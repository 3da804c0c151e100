// The main window's refusals, walked through the whole program on the shipped sample
// measurements: a box refuses what it cannot hold and keeps what it held, and a refusal colour
// goes when its cause goes.
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::mainrefusals {
namespace {

using readme::ReadmeWalk;
using readme::numberOf;
using readme::placeOf;
using readme::textOf;

bool refused(const QWidget* w) { return ui::backColour(w) == ui::qb(ui::RefusalColour); }

std::vector<std::string> weighed(const mainwindow::MPPPM& w) {
    std::vector<std::string> grams;
    for (int r = 1; r <= 3; ++r) grams.push_back(textOf(w.Label8[26 + r]));
    return grams;
}

class MainWindowRefusals : public ReadmeWalk {};

// "10" in the fabric weight, then "10kg": refused in the refusal colour, the box shows 10 and the
// grams of 10 kg stay; the next number is taken and the box's own colour comes back.
TEST_F(MainWindowRefusals, AMistypedFabricWeightIsRefusedAndTheGramsStay) {
    firstMatch(false);  // standard, three dyes, VRL, 10 kg
    QWidget* weight = boxUnder("kg");
    ASSERT_TRUE(weight);
    const QColor own = ui::backColour(weight);
    const auto grams = weighed(*main);
    ASSERT_FALSE(grams[0].empty());
    for (const char* typed : {"10kg", "ten", "-10"}) {
        SCOPED_TRACE(typed);
        type(weight, typed);
        EXPECT_EQ(textOf(*weight), "10");
        EXPECT_TRUE(refused(weight));
        EXPECT_EQ(weighed(*main), grams);
    }
    type(weight, "20");
    EXPECT_EQ(ui::backColour(weight), own);
    EXPECT_NEAR(numberOf(main->Label8[27]), 2 * std::atof(grams[0].c_str()), 0.11);
}

// The absorption multiplier of a dyeing whose typed recipe is four times what was dyed lies far
// outside its bands: its box shows magenta. Clear takes the job, and the colour with it.
TEST_F(MainWindowRefusals, TheAbsorptionBoxLosesItsMagentaWithItsFigure) {
    firstMatch();
    for (int r = 1; r <= 3; ++r) {
        const double dyed = numberOf(main->Text1[15 + r]);
        ASSERT_GT(dyed, 0);
        type(&main->Text1[15 + r], std::to_string(4 * dyed));
    }
    testing::click(button(main, "VRL"));
    QWidget* absorption = rightOf(main, captioned(main, "Absorption"));
    ASSERT_TRUE(absorption);
    ASSERT_GT(numberOf(*absorption), 2.0);
    ASSERT_TRUE(refused(absorption));
    testing::click(button(main, "Clear"));
    EXPECT_FALSE(refused(absorption)) << "\"" << textOf(*absorption) << "\"";
}

// With both curves on the screen and neither adjust nor addition chosen, a changed recipe entry
// is refused with the amount kept (it used to empty the box); the box left as it shows keeps it,
// and the refusal goes once a mode is chosen.
TEST_F(MainWindowRefusals, AGridEntryBeforeAModeIsRefusedAndKept) {
    firstMatch(false);
    measureInMain("trial_dyeing.txt", "Dyed");
    ASSERT_EQ(main->WorkingMode, 0);
    QWidget* amount = &main->Text1[16];
    const std::string shown = textOf(*amount);
    ASSERT_FALSE(shown.empty());
    type(amount, shown);
    EXPECT_EQ(textOf(*amount), shown);
    EXPECT_FALSE(refused(amount));
    type(amount, "2.5");
    EXPECT_EQ(textOf(*amount), shown);
    EXPECT_TRUE(refused(amount));
    testing::click(captioned(main, "Adjust", Where::Top));
    EXPECT_FALSE(refused(amount));
}

}  // namespace
}  // namespace tinctor::app::mainrefusals
