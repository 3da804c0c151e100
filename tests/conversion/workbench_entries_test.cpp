// The recipe workbench's number boxes refuse what cannot be their quantity and keep what they
// showed: a table of boxes and entries, and the refusal through the window itself.
#include "conversion/workbench_entries.h"

#include <gtest/gtest.h>

#include "tests/conversion/workbench_fixture.h"
#include "ui/refusal.h"

namespace tinctor::conversion::test {
namespace {

TEST(WorkbenchEntries, EachNumberBoxKeepsOnlyWhatItsQuantityCanBe) {
    constexpr int AmountA = 9, AmountB = 31, Total = 27, Depth = 28, Direction = 29, Code = 0;
    const struct {
        int box;
        const char* text;
        bool kept;
    } cases[] = {
        {AmountA, "1.2", true},         {AmountA, "", true},          {AmountA, "0", true},
        {AmountA, "-3", false},         {AmountA, "-0.5", false},     {AmountA, "1e9", false},
        {AmountA, "1e-3", false},       {AmountA, "1e2", false},       {AmountA, "999.99999", true},
        {AmountA, "1000", false},       {AmountA, "abc", false},      {AmountA, "0.8x", false},
        {AmountA, "0.000000000000001", false},  // longer than a number is written
        {AmountB, "-1", false},         {AmountB, "2.5", true},       {AmountB, "1e40", false},
        {Total, "0", true},             {Total, "20", true},          {Total, "20.5", false},
        {Total, "-0.1", false},         {Depth, "3", true},           {Depth, "1e3", false},
        {Direction, "359.5", true},     {Direction, "360", true},     {Direction, "361", false},
        {Direction, "-1", false},       {Code, "Golden Yellow GR", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workbenchEntryKeeps(c.box, c.text), c.kept) << "box " << c.box << ": \"" << c.text << "\"";
}

class WorkbenchEntryBoxes : public HandedWorkbench {};

TEST_F(WorkbenchEntryBoxes, ARefusedAmountKeepsTheValueShownAndShowsTheRefusal) {
    SWAP9& w = openWith({{"Alpha", 1.0f}});
    if (IsSkipped()) return;
    const std::string shownA = shown(w.Text1[9]);
    ASSERT_NE(shownA, "");
    for (const char* text : {"-3", "1e9", "999999999999999999999"}) {
        typeInto(9, text);
        EXPECT_EQ(shown(w.Text1[9]), shownA) << text;
        EXPECT_TRUE(ui::showsRefusalLook(w.Text1[9])) << text;
    }
    typeInto(9, "0.9");
    EXPECT_EQ(shown(w.Text1[9]), "0.9") << "a value it can hold is taken";
    EXPECT_FALSE(ui::showsRefusalLook(w.Text1[9]));
}

// Column B's amount of a row whose dye column A holds is set by every solve from column A's
// amount: one typed there is refused where it shows, the box keeping the solved amount; an added
// dye's amount (a row column A leaves empty) is taken as typed.
TEST_F(WorkbenchEntryBoxes, AColumnBAmountTheSolveSetsIsRefusedAndAnAddedDyesIsTaken) {
    SWAP9& w = openWith({{"Alpha", 1.0f}});
    if (IsSkipped()) return;
    const std::string solved = shown(w.Text1[31]);
    ASSERT_NE(solved, "");
    typeInto(31, "2.5");
    EXPECT_EQ(shown(w.Text1[31]), solved) << "the solved amount stays";
    EXPECT_TRUE(ui::showsRefusalLook(w.Text1[31]));
    typeInto(19, "Alpha");  // row 2: a dye column A does not hold
    typeInto(32, "0.25");
    EXPECT_EQ(shown(w.Text1[32]), "0.25") << "an added dye's amount is taken as typed";
    EXPECT_FALSE(ui::showsRefusalLook(w.Text1[32]));
}

}  // namespace
}  // namespace tinctor::conversion::test
