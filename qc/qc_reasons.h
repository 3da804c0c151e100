#pragma once
// The reasons quality control and its whiteness window show on their title bars when they refuse.

namespace tinctor::qc {

// Why quality control refused (caption texts shown on its title bar).
enum QcReasonText : int {
    QcMeasureNeedsNameText = 4130, QcToleranceText, QcCentreText, QcNameFiledText, QcSaveNeedsText, QcNotFiledText,
    QcPrintNeedsText, QcListProgramMissingText, QcListProgramNotStartedText, QcToleranceNotStoredText,
    QcWhitenessPrintText = 4141, QcWhitenessTextNotStoredText
};

}  // namespace tinctor::qc
