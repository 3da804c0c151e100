#pragma once
// The caption texts that say why the colour description window or the hue-circle dye data
// editor refused (shown on its title bar in the language in use), and the words that name the
// items of its work in a held note.
#include "ui/refusal_reason.h"

namespace tinctor::huecircle {

namespace reason {
inline constexpr int NoDyeToStep = 4760, DemonstrationNotArchived = 4761, AdjustedMovedByHand = 4762,
                     DemonstrationOnShow = 4763, OkNeedsColourNumber = 4764, TriadNotThreeRows = 4765,
                     NoDirectionToMove = 4766, DepthBeyondScale = 4767, ColourProgramMissing = 4768,
                     ListNotPrinted = 4769, WeightingTablesMissing = 4770, LabSizeOutside = 4771,
                     AdditionNeedsStandard = 4772, SettingsNotReadOrWritten = 4773, EngineHeld = 4774,
                     NoDyeNoAmount = 4775, PageNeedsAccessCode = 4776, SetNeedsAccessCode = 4777,
                     DyeDataNotRead = 4778, DyeDataNotWritten = 4779, CalibrationNotWritten = 4780, AdditionNeedsSample = 4781,
                     OutsideBoxRange = 4740, NoMainWindow = 4718, WindowNotOpened = ui::WindowNotOpenedText,
                     OtherJobOnDisplay = 3467;
}  // namespace reason

namespace word {
inline constexpr int Row = 4815, Dye = 3607, Amount = 4819, AdjustedAmount = 4821, Addition = 4822, Box = 4825;
}  // namespace word

}  // namespace tinctor::huecircle
