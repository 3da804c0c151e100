// The main window's recipe calculation on shades that the demo material reaches exactly: each
// standard is mixed by the K/S model from three demo dyes on the demo substrate, measured
// through the stand-in, its three codes typed and VRL clicked. The recipe on the screen must
// give back the amounts the standard was made from, and the model's dyeing of that recipe must
// match the standard in colour.
#include <cstdio>

#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/demo_shades.h"

namespace tinctor::mainwindow::test {
namespace {

constexpr int StandardButton = 7, Vrl = 17;

class ReachableShade : public RecipeWorkflow, public ::testing::WithParamInterface<testing::DemoShade> {};

TEST_P(ReachableShade, IsPredictedAtItsOwnAmounts) {
    const testing::DemoShade& shade = GetParam();
    testing::ShadeModel model;
    const Curve standard = testing::shadeStandard(shade, model);
    measure(StandardButton, standard);
    if (HasFatalFailure()) return;
    for (int r = 1; r <= 3; ++r) type(6 + r, shade.dyes[r - 1]);
    testing::click(&w->Command1[Vrl]);

    std::array<double, 3> predicted{};
    for (int r = 1; r <= 3; ++r) predicted[r - 1] = numberOf(w->Text1[15 + r]);
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    ASSERT_TRUE(colour::loadWeightingTables());
    const double cmc = testing::cmcDifference(standard, model.dyeing(predicted));
    const double miss = testing::worstAmountMiss(shade, predicted);
    std::printf("%-15s truth %.5f %.5f %.5f  predicted %.5f %.5f %.5f  worst miss %.2f %%  CMC %.3f\n", shade.name,
                shade.amounts[0], shade.amounts[1], shade.amounts[2], predicted[0], predicted[1], predicted[2],
                100 * miss, cmc);

    const double allowed = shade.lookAlike ? 0.10 : 0.02;
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(predicted[d], shade.amounts[d], allowed * shade.amounts[d]) << shade.dyes[d];
    EXPECT_LT(cmc, 0.1);
    expectNoNonNumbers();
}

INSTANTIATE_TEST_SUITE_P(DemoMaterial, ReachableShade, ::testing::ValuesIn(testing::demoShades()),
                         [](const ::testing::TestParamInfo<testing::DemoShade>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tinctor::mainwindow::test
