#pragma once
// The caption texts that say why a search window refused (shown on its title bar in the
// language in use), and the words that name the items of its work in a held note.
#include "ui/refusal_reason.h"

namespace tinctor::search {

namespace reason {
inline constexpr int ListNotWritten = 4600, SearchOrPageRunning = ui::BusyText, DyeTableNotOpened = 4602,
                     NoStandardToRank = 4603, SelectionTableNotOpened = 4604, NoStandardForAuto = 4605,
                     NoDyesForAuto = 4606, MatchingRunNotOpened = 4607, LimitNotStored = 4608,
                     PickNotCounted = 4609, AnotherSearchRuns = 4610, PicksFull = 4611;
// 4122: the text of the OK refused over picks of several materials, which a copy shares.
inline constexpr int PicksOfSeveralMaterials = 4122, MaterialDeleteShownOnly = 4621, CombinationLimitNotStored = 4622,
                     PickSetNotStored = 4623, NoMatchingRunNames = 4624, MatchingRunMaterialOutside = 4625,
                     InsertNeedsSave = 4626, CopyNeedsPickOrRange = 4627, NoCopyTarget = 4628,
                     JobUsesMaterial = 4629, MaterialFilesNotDeleted = 4630, NoDyeToDelete = 4631,
                     JobUsesDye = 4632, DeleteNeedsBothArmed = 4633, DyeNotDeleted = 4634,
                     RangeDeleteNeeds = 4635, JobUsesDyeOfRange = 4636, PickInRange = 4637,
                     MaterialNotCompacted = 4638, CopyTargetIsOwnMaterial = 4639, JobUsesMovedDye = 4640,
                     DyesNotCopied = 4641, CopyLeftDyesOut = 4642, ReorderNeeds = 4643,
                     PicksNotOfShownMaterial = 4644, EmptySlotNeedsClear = 4645, NoDyeToPick = 4646,
                     PicksOfAnotherMaterial = 4647, SlotsFull = 4648;
inline constexpr int RowNotComputed = 4650, RowInUnfiledLine = 4651,
                     PhrasePickerNotOpened = 4652, NoColourNumber = 4653, SelectAllOffOverUnfiled = 4654,
                     NoRowSelected = 4655, RowRecordedAlready = 4656, RecipeSheetNotOpened = 4657,
                     JobNotArchived = 4658, CandidateListNotWritten = 4659;
inline constexpr int CodeSetFileNotOpened = 4660, SetNotEmptied = 4661, SetNotStored = 4662,
                     CodeTooLong = 4663, CodeNamesNoDye = 4664;
inline constexpr int ReorderNotWritten = 4665, FilesChangedInReorder = 4666, DyeFilesHeld = 4667,
                     ReorderDoesNotFit = 4668;
}  // namespace reason

namespace word {
inline constexpr int Picks = 4800, PickedRow = 4801, Material = 4802, Slot = 4803, ResultPicked = 4804, Line = 4805,
                     ColourNumber = 4806, ProductName = 4807, MaterialText = 4808, FreeText = 4809,
                     Set = 4811, Dye = 3607;
}  // namespace word

}  // namespace tinctor::search
