// A dye that was not dyed beside the dyes that were: the correction asks for it, and its addition
// is what brings the bath to the corrected recipe like every other row's, k x its corrected
// amount (k the factor that keeps every dyed dye in the bath). The figures are worked out here
// from the grid as it shows them, also with a depth change, where the corrected recipe is the
// deeper one and the additions reach it from what the bath holds.
#include "tests/mainwindow/workflow_fixture.h"

namespace tinctor::mainwindow::test::dye_not_dyed {
namespace {

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, DepthBox = 25;

class DyeNotDyed : public RecipeWorkflow {
protected:
    // The standard of the three demo dyes; the trial dyed with the first two only, at 90 % of
    // their amounts, the third without an amount. Adjust mode, calculated.
    void dyeWithoutTheThird() {
        measure(StandardButton, standardCurve());
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
        for (int r = 1; r <= 2; ++r) {
            dyedAmount[r] = 0.9f * standardDyes()[size_t(r - 1)].amount;
            char text[16];
            std::snprintf(text, sizeof text, "%.4f", dyedAmount[r]);
            type(15 + r, text);
            dyedAmount[r] = static_cast<float>(numberOf(w->Text1[15 + r]));
        }
        type(18, "");  // what a prediction put there: nothing of it is dyed
        EXPECT_EQ(textOf(w->Text1[18]), "");
        const float levels[3] = {1.0f, 0.25f, 0.1f}, amounts[3] = {dyedAmount[1], dyedAmount[2], 0.0f};
        measure(SampleButton, dyeing(levels, amounts, 1.0));
        w->Label1_Click(20);
        testing::click(&w->Command1[Vrl]);
    }
    // Every row's addition against k x corrected - dyed, with k read from the screen.
    void expectAdditionsReachTheCorrectedRecipe() {
        double k = 1;
        for (int r = 1; r <= 3; ++r) {
            const double c = numberOf(w->Label8[35 + r]);
            if (c > 0 && dyedAmount[r] / c > k) k = dyedAmount[r] / c;
        }
        for (int r = 1; r <= 3; ++r) {
            const double c = numberOf(w->Label8[35 + r]);
            const double expected = c > 0 ? k * c - dyedAmount[r] : 0;
            // Five places shown in both columns: half a unit of the last place in each.
            EXPECT_NEAR(numberOf(w->Label8[r - 1]), expected, 5e-6 * (1 + k) + 1e-6) << "row " << r << ", k " << k;
        }
    }
    float dyedAmount[4] = {};
};

TEST_F(DyeNotDyed, ItsAdditionIsAllOfWhatTheCorrectedRecipeHoldsOfIt) {
    dyeWithoutTheThird();
    // The blue that the dyeing lacks is asked for: roughly what the standard holds of it.
    const double blue = numberOf(w->Label8[38]);
    EXPECT_NEAR(blue, standardDyes()[2].amount, 0.5 * standardDyes()[2].amount);
    expectAdditionsReachTheCorrectedRecipe();
    // Nothing of it was dyed: no percentages of a dyed amount.
    EXPECT_EQ(textOf(w->Label8[20]), "-");
    EXPECT_EQ(textOf(w->Label8[85]), "-");
    expectNoNonNumbers();
    // The window as it shows a dye not dyed, kept beside the build for the documentation.
    if (const char* build = std::getenv("TINCTOR_BUILD_DIR"))
        w->grab().save(QString::fromStdString((fs::path(build) / "main_window_dye_not_dyed.png").string()));
}

TEST_F(DyeNotDyed, ADepthChangeDeepensTheCorrectedRecipeAndTheAdditionsReachIt) {
    dyeWithoutTheThird();
    double corrected[4] = {};
    for (int r = 1; r <= 3; ++r) corrected[r] = numberOf(w->Label8[35 + r]);
    type(DepthBox, "10");
    testing::click(&w->Command1[Vrl]);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(numberOf(w->Label8[35 + r]), 1.1 * corrected[r], 1e-5 + 1e-5 * corrected[r]) << "row " << r;
    expectAdditionsReachTheCorrectedRecipe();
    // "+%" of a dyed row: its addition as a percentage of its dyed amount.
    for (int r = 1; r <= 2; ++r)
        EXPECT_NEAR(numberOf(w->Label8[17 + r]), 100 * numberOf(w->Label8[r - 1]) / dyedAmount[r], 0.05 + 1e-3) << r;
    expectNoNonNumbers();
}

}  // namespace
}  // namespace tinctor::mainwindow::test::dye_not_dyed
