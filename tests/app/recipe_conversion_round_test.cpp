// A recipe conversion end to end: the main window measures a standard through the stand-in
// measuring program and predicts three demo dyes; its conversion button opens the recipe
// workbench, column B takes three other demo dyes of similar hues, the solve fits them, and
// confirm puts column B's codes and amounts into the main window's cells.
#include "conversion/recipe_workbench.h"
#include "tests/app/conversion_workflow_fixture.h"

namespace tinctor::mainwindow::test {
namespace {

using conversion::SWAP9;
using engine::shared;

constexpr int StandardButton = 7, Vrl = 17, ConversionButton = 24;

class ConversionRound : public conversion_workflow::ConversionWorkflow {};

TEST_F(ConversionRound, ColumnBOfOtherDyesGoesBackIntoTheMainWindow) {
    measure(StandardButton, standardCurve());
    for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[r - 1].name);
    testing::click(&w->Command1[Vrl]);
    std::string predicted[3];
    for (int r = 1; r <= 3; ++r) {
        predicted[r - 1] = textOf(w->Text1[15 + r]);
        ASSERT_GT(numberOf(w->Text1[15 + r]), 0) << r;
    }
    testing::click(&w->Command1[ConversionButton]);
    SWAP9& b = *conversion::recipeWorkbench();
    ASSERT_TRUE(b.isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(shared().ConversionMode, 1);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(b.Text1[r - 1]), standardDyes()[r - 1].name);
        EXPECT_NEAR(numberOf(b.Text1[r + 8]), std::atof(predicted[r - 1].c_str()), 1e-4);
    }
    const char* others[3] = {"Yellow 3R", "Rubine 5B", "Royal Blue R"};
    for (int r = 1; r <= 3; ++r) typeIn(b, r + 17, others[r - 1]);
    std::string amounts[3];
    for (int r = 1; r <= 3; ++r) {
        amounts[r - 1] = textOf(b.Text1[r + 30]);
        EXPECT_GT(numberOf(b.Text1[r + 30]), 0) << others[r - 1];
    }
    testing::click(&b.Command1[1]);
    EXPECT_FALSE(b.isLoaded());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(w->Text1[6 + r]), others[r - 1]);
        EXPECT_EQ(textOf(w->Text1[15 + r]), amounts[r - 1]);
    }
    EXPECT_EQ(shared().SharedFlags[1], 1);
    EXPECT_EQ(shared().ConversionMode, 0);
    expectNoNonNumbers();
}

}  // namespace
}  // namespace tinctor::mainwindow::test
