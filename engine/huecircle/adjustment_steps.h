#pragma once
// The steps of the recipe workbench's description panel: each "+" or "-" button moves one
// figure by the chosen step, held to the button's own largest (and for the hue direction
// smallest) step, and keeps the figure inside its range. Qt-free: the window reads the
// figure from its box or label, steps it here and shows the text given here.
#include <string>

namespace tinctor::engine {

enum class StepSign { Up, Down };

// An adjusted row amount: step at most 1, the result held to 0..100.
float steppedAmount(float value, float step, StepSign sign);
// The text of an adjusted amount: "0.00000" below 1, "##0.0000" from 1, "##0.000" from 10.
std::string adjustedAmountText(float value);

// The wanted total difference: step at most 1, held to 0..20.
float steppedTotal(float value, float step, StepSign sign);
// The depth of the moved point: step at most 1, held to 8..60.
float steppedDepth(float value, float step, StepSign sign);
// The chroma of the moved point: step at most 1, held to 0..90.
float steppedChroma(float value, float step, StepSign sign);
// The hue direction of the move: step at least 1 and at most 30, the result brought into
// 0..360 (360 itself excluded) by whole turns, so that any value typed or shown (the -999 of a
// missing rim point too) comes back to a hue.
float steppedHueDirection(float value, float step, StepSign sign);
// The hue of the moved point: step at most 30, the result brought into 0..360 by whole turns.
float steppedHue(float value, float step, StepSign sign);

// `degrees` brought into 0 <= h < 360 by whole turns (a non-finite value gives 0).
float wholeTurns(float degrees);

}  // namespace tinctor::engine
