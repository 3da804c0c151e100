#pragma once
// The caption texts that say why the recipe workbench refused (shown on its title bar in the
// language in use).
#include "ui/refusal_reason.h"

namespace tinctor::conversion {

namespace reason {
inline constexpr int OutsideBoxRange = 4740, PanelHeld = 4741, ColumnBHeld = 4742, NoAmountInColumnB = 4743,
                     NoAdjustedRecipe = 4744, AdjustmentMoving = ui::BusyText, HueOutsideTurn = 4746,
                     NoSubstitutesWhileSearching = 4747, NoSubstituteWhileSolving = 4748,
                     NoRowForSubstitute = 4749, AmountIsTheSolves = 4750,
                     CodeNamesNoDye = 4664, AmountWithoutDye = 4717, NoMainWindow = 4718;
}  // namespace reason

}  // namespace tinctor::conversion
