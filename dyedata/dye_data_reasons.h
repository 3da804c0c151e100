#pragma once
// The reasons the dye-data windows show on their title bars when they refuse.

namespace tinctor::dyedata {

// Why a dye-data window refused (caption texts, shown on its title bar).
enum DyeDataReasonText : int {
    EntryDoesNotFitText = 4300, BasisValueText, SeriesStartText, SeriesRatioText, SeriesNameText, AnalysisPointText,
    LevelConcentrationText, UnitPriceText, TextPastFieldText, DyeNameTakenText, FactorText, SampleCodeFirstText,
    NothingFlaggedText, BlockNotFlaggedText, SeriesBoxRefusedText, DyeFilesBusyText, ConcentrationKeyText,
    DeleteArmedForOtherText, NoDyeSelectedText, NegativePriceText, FirstLevelEmptyText, LevelNotMeasuredText,
    TicksHeldText, MeasuredForOtherText, SubstrateNotMeasuredText
};

}  // namespace tinctor::dyedata
