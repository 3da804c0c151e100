// The colour description window's number boxes refuse what cannot be their quantity and keep
// what they showed: a table of boxes and entries, and the refusal through the window itself.
#include "huecircle/description_entries.h"

#include "tests/huecircle/workbench_fixture.h"
#include "ui/refusal.h"

namespace tinctor::huecircle::test {
namespace {

TEST(DescriptionEntries, EachNumberBoxKeepsOnlyWhatItsQuantityCanBe) {
    constexpr int Used = 9, Adjusted = 18, LastAddition = 29, Total = 27, Depth = 28, Code = 0, LabSize = 44, LineStep = 39, Column = 43;
    const struct {
        int box;
        const char* text;
        bool kept;
    } cases[] = {
        {Used, "0.3", true},        {Used, "", true},          {Used, "-3", false},      {Used, "1e9", false},
        {Used, "1e-2", false},       {Used, "abc", false},      {Used, "0.3x", false},    {Used, "1000", false},
        {Used, "0.000000000000001", false},  // longer than a number is written
        {Adjusted, "-0.00001", false}, {Adjusted, "0.35", true}, {LastAddition, "-1", false},
        {LastAddition, "0.02", true}, {Total, "1.5", true},    {Total, "25", false},     {Total, "-1", false},
        {Depth, "1e1", false},      {Depth, "1e2", false},     {Code, "Golden Yellow GR", true},
        {Code, "a very long dye name of no dye", false},  // over the grid's 20-byte code field
        {LabSize, "abc", false},    {LabSize, "4700", true},   {LabSize, "99999999999", false},
        {LineStep, "300", true},    {LineStep, "abc", false},  {Column, "1600", true},   {Column, "99999999999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(descriptionEntryKeeps(c.box, c.text), c.kept) << "box " << c.box << ": \"" << c.text << "\"";
}

TEST_F(Workbench, ARefusedUsedAmountKeepsTheValueShownAndShowsTheRefusal) {
    const std::string shown = textOf(w->Text1[9]);
    ASSERT_EQ(shown, "0.3");
    for (const char* text : {"-3", "1e9", "999999999999999999999"}) {
        type(9, text);
        EXPECT_EQ(textOf(w->Text1[9]), shown) << text;
        EXPECT_TRUE(ui::showsRefusalLook(w->Text1[9])) << text;
        EXPECT_EQ(shared().RecipeConcentrations[1], 0.3f) << text;
    }
    type(9, "0.35");
    EXPECT_EQ(textOf(w->Text1[9]), "0.35");
    EXPECT_FALSE(ui::showsRefusalLook(w->Text1[9]));
}

}  // namespace
}  // namespace tinctor::huecircle::test
