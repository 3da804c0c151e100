// The description panel's steps: the largest (and smallest) step of each button, the range of
// each figure, the turn of the hue, and the texts of the adjusted amounts.
#include <gtest/gtest.h>

#include "engine/huecircle/adjustment_steps.h"

namespace tinctor::engine {
namespace {

constexpr StepSign Up = StepSign::Up, Down = StepSign::Down;

TEST(AdjustmentSteps, AdjustedAmountsAndTheirTexts) {
    EXPECT_EQ(adjustedAmountText(steppedAmount(99.5f, 1, Up)), "100.000");
    EXPECT_EQ(adjustedAmountText(steppedAmount(0.5f, 0.5f, Up)), "1.0000");
    EXPECT_EQ(adjustedAmountText(steppedAmount(0.3f, 1, Down)), "0.00000");
    EXPECT_EQ(adjustedAmountText(steppedAmount(9.5f, 5, Up)), "10.500");  // a step of 5 moves by 1
    EXPECT_EQ(adjustedAmountText(0.12345f), "0.12345");
    EXPECT_EQ(adjustedAmountText(2.5f), "2.5000");
}

TEST(AdjustmentSteps, EachFigureStopsAtItsLimits) {
    struct Case {
        float (*step)(float, float, StepSign);
        float value, by;
        StepSign sign;
        float want;
    } cases[] = {
        {steppedTotal, 19.5f, 1, Up, 20},    {steppedTotal, 0.5f, 1, Down, 0},   {steppedTotal, 3, 5, Up, 4},
        {steppedDepth, 59.5f, 1, Up, 60},    {steppedDepth, 8.5f, 1, Down, 8},   {steppedDepth, 30, 30, Down, 29},
        {steppedChroma, 89.9f, 1, Up, 90},   {steppedChroma, 0.2f, 1, Down, 0},  {steppedChroma, 50, 0.1f, Up, 50.1f},
        {steppedAmount, 100, 0.001f, Up, 100}, {steppedAmount, 4, 30, Down, 3},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.step(c.value, c.by, c.sign), c.want) << c.value << " by " << c.by;
}

TEST(AdjustmentSteps, TheHueTurnsAndItsStepsAreHeld) {
    EXPECT_FLOAT_EQ(steppedHueDirection(359.5f, 1, Up), 0.5f);
    EXPECT_FLOAT_EQ(steppedHueDirection(0.5f, 1, Down), 359.5f);
    EXPECT_FLOAT_EQ(steppedHueDirection(100, 5, Up), 105);      // a step of 5 moves the direction by 5
    EXPECT_FLOAT_EQ(steppedHueDirection(100, 30, Down), 70);
    EXPECT_FLOAT_EQ(steppedHueDirection(100, 0.1f, Up), 101);   // below 1: by 1
    EXPECT_FLOAT_EQ(steppedHueDirection(100, 90, Up), 130);     // above 30: by 30
    EXPECT_FLOAT_EQ(steppedHueDirection(-999, 1, Up), 82);      // the no-rim value comes back by whole turns
    EXPECT_FLOAT_EQ(steppedHueDirection(359, 1, Up), 0);
    EXPECT_FLOAT_EQ(steppedHue(10, 0.1f, Down), 9.9f);          // the new hue by the step itself
    EXPECT_FLOAT_EQ(steppedHue(350, 30, Up), 20);
    EXPECT_FLOAT_EQ(steppedHue(10, 45, Down), 340);             // at most 30
}

}  // namespace
}  // namespace tinctor::engine
