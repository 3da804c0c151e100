#pragma once
// The reasons the colour library and the recipe sheet show on their title bars when they refuse.

namespace tinctor::library {

// Why a control of the colour library or the recipe sheet refused (caption texts).
enum LibraryReasonText : int {
    LibrarySearchAgainText = 4400, LibraryRowOfOtherText, LibraryJobGoneText, LibraryLimitText, LibraryIndexNotWrittenText,
    LibraryNoTargetText, LibraryListNotWrittenText, SheetWaitsForSearchText, SheetNothingPrintedText,
    SheetProfileNotCopiedText, SheetProfileNotWrittenText, SheetEntryText
};

}  // namespace tinctor::library
