#pragma once
// The caption texts that say why the correction window or the record table refused (shown on
// its title bar in the language in use), and the words that name the items of its work in a
// held note.
#include "ui/refusal_reason.h"

namespace tinctor::correction {

namespace reason {
inline constexpr int EmptyGrid = 4701, RecordNotSaved = ui::RecordNotWrittenText,
                     RecordNotRead = ui::RecordNotReadText, TextTooLong = ui::LongerThanFieldText,
                     ReflectanceOutside = 4709, AmountOutside = 4710, RecordNumberOutside = 4711,
                     ConfirmAgainAfterTake = 4712, QcListNotWritten = 4713, IlluminantDuringSearch = 4714,
                     MultiplierSwitchNotStored = 4715, CodeNamesNoDye = 4664, AmountWithoutDye = 4717,
                     NoMainWindow = 4718, WindowNotOpened = ui::WindowNotOpenedText, CorrectionOutside = 4720,
                     AnotherSearchRuns = 4610;
}  // namespace reason

namespace word {
inline constexpr int Standard = 4812, DyedSample = 4813, TextLine = 4814, Row = 4815, Code = 4816, Level = 4817,
                     DyedAmount = 4818, Amount = 4819, CorrectedAmount = 4820, Box = 4825, OfRow = 4826, At = 4827,
                     Name = 3590, Dye = 3607;
}  // namespace word

}  // namespace tinctor::correction
