// How the colourist steers the window: the year, standards, page, batch-row, illuminant and
// observer selectors, the option labels, the standard's entry boxes and the batch-row boxes.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/rounding.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"
#include "ui/colour_settings.h"
#include "ui/palette.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"
#include "platform/numeric_text.h"

namespace tinctor::qc {

using engine::qcFiles;

void qc::Label15_Click(int k) {
    for (int i = 0; i <= 5; ++i) paint(Label15[i], 8);
    paint(Label15[k], 12);
    QcYear = static_cast<int16_t>(platform::toInt32(numberIn(Label15[k])));
    YearRow = static_cast<int16_t>(k);
    int32_t newest = 0;
    psppp(newest);
    // The hits of a search named records of the year it ran in: they go with that year.
    dropSearchHits();
    // The standard, its boxes and the batch list stay as shown: a measurement not filed yet is
    // never dropped by a year click. Save files them into the year shown: back into the
    // standard they were opened from in its own year, as a new standard of any other year.
    const bool openHere = OpenRecordNo >= 1 && OpenYear == QcYear;
    putText(Label7[12], formatted(openHere ? OpenRecordNo : newest + 1, "####0"));
}

void qc::dropSearchHits() {
    for (long k = 0; k <= SearchHitLimit; ++k) SearchHits[k] = 0;
    SearchHitsYear = 0;
    putText(Label7[17], "");
    putText(Label7[18], "");
}

void qc::Label12_Click(int i) {
    Label12[i];  // a row the page lacks is refused before anything changes
    if (refusedOverUnfiledStandard(Label12[i])) return;
    pickStandard(i, true);
}
void qc::Label13_Click(int i) {
    Label13[i];
    // The clicked name shows the refusal, and the row's number with it.
    if (refusedOverUnfiledStandard(Label13[i])) {
        refusedOverUnfiledStandard(Label12[i]);
        return;
    }
    pickStandard(i, true);
}
void qc::Label14_Click(int /*i*/) {}
void qc::Label10_Click(int /*i*/) {}

void qc::Label11_Click(int p) {
    for (int i = 0; i <= 27; ++i) paint(Label11[i], 0);
    paint(Label11[p], 9);
    BatchPage = static_cast<int16_t>(p);
    if (PlotMode != 0) {
        DEPRINT();
        return;
    }
    for (int r = 0; r <= 15; ++r) putText(Label2[r], formatted(16 * p + r + 1, "###0"));
    saver(0);
    Label2_Click(0);
}

void qc::Label2_Click(int r) {
    Text1[1].setFocus();
    for (int i = 0; i <= 15; ++i) paint(Label2[i], 8);
    paint(Label2[r], 9);
    BatchSlot = static_cast<int16_t>(platform::toInt32(numberIn(Label2[r])));
    BatchRow = static_cast<int16_t>(r);
    if (SkipBatchReload == 1) {
        SkipBatchReload = 0;
        return;
    }
    int32_t slot = BatchSlot;
    auto& q = qcFiles();
    if (slot >= 1 && slot <= engine::ScratchListSlots) {
        engine::AccessQcBatchCurve(engine::ReadRecord, slot, 0);
    } else {
        q.QcBatchBuffer = engine::QcBatchRecord{};
    }
    engine::loadReflectance(q.QcBatchBuffer.Curve, QcBatchCurve);
    PRINTS();
}

// Illuminant, observer, text column and formula change what is shown, re-evaluated: the
// open standard is not loaded again and the list keeps its batches.
void qc::Label4_Click(int i) {
    Label4[i];
    for (int k = 0; k <= 9; ++k) paint(Label4[k], 0);
    paint(Label4[i], 9);
    OwnSettings.illuminant = static_cast<int16_t>(i + 1);
    ui::applyColourSettings(OwnSettings);
    PRINTS();
    if (PlotMode != 0) {
        rebuildReviewOrder();
        return;
    }
    saver(0);
}

void qc::Label5_Click(int i) {
    if (i != 28 && i != 35) return;
    OwnSettings.observer = i == 28 ? colour::Observer10 : colour::Observer2;
    colour::colorimetry().ChosenObserver = OwnSettings.observer;  // program-wide: the main window follows it
    paint(Label5[28], i == 28 ? 9 : 0);
    paint(Label5[35], i == 28 ? 0 : 9);
    ui::applyColourSettings(OwnSettings);
    PRINTS();
    // A review order is built again under the new observer; its pages stay CIE 1976 without
    // grades.
    if (PlotMode != 0) {
        rebuildReviewOrder();
        return;
    }
    saver(0);
}

void qc::selectFormula(int16_t formula) {
    paint(Label7[FormulaCmc], formula == FormulaCmc ? 12 : 8);
    paint(Label7[FormulaCie], formula == FormulaCmc ? 8 : 12);
    QcFormula = formula;
    showDifferenceCaption();
    // A review is sorted and shown in the new formula too (still without grades).
    if (PlotMode != 0) rebuildReviewOrder();
    else evaluatePage();
}

// An illuminant or text-column change in a review order builds the order again.
void qc::rebuildReviewOrder() { Label7_Click(PlotMode == 2 ? 52 : 11); }

void qc::Label7_Click(int i) {
    switch (i) {
        case 3:
            // The text column switches between the batches' names and the described difference.
            NameModeCount = nameMode() ? 0 : 1;
            showTextColumnCaption();
            if (PlotMode != 0) {
                rebuildReviewOrder();
                return;
            }
            PRINTS();
            saver(0);
            return;
        case 4:
            SaveAsNew = SaveAsNew == 1 ? 0 : 1;
            paint(Label7[4], SaveAsNew == 1 ? 12 : 8);
            return;
        case 10:
            MeasureStandard = MeasureStandard == 1 ? 0 : 1;
            if (QcStandardCurve[3] == 0) MeasureStandard = 1;
            paint(Label7[10], MeasureStandard == 1 ? 12 : 8);
            return;
        case 11: {
            PlotMode = 1;
            paint(Label7[11], 5);
            paint(Label7[52], 0);
            // A centre that is no finite 16-bit number counts 0: the automatic centre.
            const double typed = numberIn(Text1[8]);
            int16_t centre = 0;
            if (std::isfinite(typed) && std::nearbyint(typed) >= -32768 && std::nearbyint(typed) <= 32767)
                centre = static_cast<int16_t>(std::nearbyint(typed));
            PTOTOP(centre);
            return;
        }
        case 52:
            PlotMode = 2;
            paint(Label7[11], 0);
            paint(Label7[52], 5);
            PTOTOPB(0);
            return;
        case 15:
            if (rawTextOf(Text1[6]) != AccessCode) return;
            DeleteArmed = DeleteArmed == 1 ? 0 : 1;
            paint(Label7[15], DeleteArmed == 1 ? 12 : 0);
            return;
        case 24: {
            if (textOf(Text1[6]) != AccessCode) return;
            // A tolerance still being typed is taken (or refused) first; the value in force is
            // saved at its full precision.
            if (!takeToleranceEntry()) return;
            evaluatePage();
            auto& q = qcFiles();
            q.QcSettingBuffer.Tolerance = ToleranceValue;
            int32_t record = 1;
            const bool ok = engine::AccessQcSettingRecord(engine::WriteRecord, record);
            if (ok) paint(Label7[24], 11);
            else ui::refuse(Label7[24], {QcToleranceNotStoredText, {}});
            return;
        }
        case FormulaCmc:
        case FormulaCie:
            selectFormula(static_cast<int16_t>(i));
            return;
        case 34:
            // The whiteness window, by its name.
            if (!ui::showFormModal("WIYI")) ui::refuse(Label7[34], {ui::WindowNotOpenedText, {}});
            return;
        default:
            return;
    }
}

void qc::Text1_GotFocus(int index) {
    if (index == 0) NameBeforeTyping = textOf(Text1[0]);
    if (index >= 0 && index <= 5) TextBeforeTyping[index] = rawTextOf(Text1[index]);
    if (index == 8) CentreBeforeTyping = rawTextOf(Text1[8]);
}

namespace {

// The width of the field each of the standard's boxes 0-5 is filed into.
std::size_t fieldWidthOf(int box) { return box <= 1 ? 30 : 20; }

bool fitsField(const std::string& text, std::size_t width) { return platform::encodeCp950(text).size() <= width; }

// The number a box's trimmed text is, read to its end (whatever the locale); nullopt for a text
// that is not one number.
std::optional<double> entireNumber(const std::string& text) {
    double v = 0;
    if (!platform::wholeNumber(text, v)) return std::nullopt;
    return v;
}

}  // namespace

void qc::refuseEntry(ui::EntryBox& box, const std::string& earlier, int why) {
    putText(box, earlier);
    ui::refuseWhile(box, {why, {}}, [] { return true; });  // until an entry of the box is taken
}

void qc::showTolerance(float value) {
    ToleranceValue = value;
    ToleranceShown = formatted(value, "#0.0#");
    putText(Text1[7], ToleranceShown);
}

bool qc::takeToleranceEntry() {
    const std::string typed = textOf(Text1[7]);
    if (typed == ToleranceShown) {  // the value in force, at its full precision
        ui::clearRefusal(Text1[7]);  // an earlier refused entry is answered by taking it back
        return true;
    }
    const std::optional<double> t = entireNumber(typed);
    if (!t || !engine::toleranceAccepted(static_cast<float>(*t))) {
        // The tolerance on file stays when its box is emptied: the colourist is told why.
        const bool emptied = ui::emptiedOverValue(QString::fromStdString(typed), QString::fromStdString(ToleranceShown));
        refuseEntry(Text1[7], ToleranceShown, emptied ? ui::EmptiedNumberText : QcToleranceText);
        return false;
    }
    ToleranceValue = static_cast<float>(*t);
    ToleranceShown = typed;
    ui::clearRefusal(Text1[7]);
    return true;
}

bool qc::takeCentreEntry() {
    // The review's centre is a slot of the batch list, 0 for the automatic centre: anything else
    // names no batch and is refused, the box as it was.
    const std::optional<double> t = entireNumber(textOf(Text1[8]));
    if (!t || *t != std::floor(*t) || *t < 0 || *t > engine::ScratchListSlots) {
        refuseEntry(Text1[8], CentreBeforeTyping, QcCentreText);
        return false;
    }
    ui::clearRefusal(Text1[8]);
    return true;
}

void qc::Text1_KeyPress(int index, int& keyAscii) {
    // Enter in the last field goes to Save when there is something to save.
    if (keyAscii == 13 && index == 5 && Command1[1].isEnabled()) {
        Command1[1].setFocus();
        keyAscii = 0;
    }
}

void qc::Text1_LostFocus(int index) {
    if (index == 7) {
        if (takeToleranceEntry()) evaluatePage();  // the pass and fail colours follow the new tolerance
        return;
    }
    if (index == 8) {
        takeCentreEntry();
        return;
    }
    if (index < 0 || index > 5) return;
    // A text longer than its field would be cut at the save: refused, the box as it was.
    if (!fitsField(textOf(Text1[index]), fieldWidthOf(index))) {
        refuseEntry(Text1[index], TextBeforeTyping[index], ui::LongerThanFieldText);
        return;
    }
    ui::clearRefusal(Text1[index]);  // an earlier refused entry goes; this one is judged afresh
    if (index != 0) return;
    const std::string name = textOf(Text1[0]);
    if (name.empty()) return;  // Measure refuses with its sign until a name is typed
    const int32_t current = platform::toInt32(numberIn(Label7[12]));
    int32_t count = 0;
    engine::AccessQcStandard(engine::CountRecords, count, QcYear);
    Command2[3].setEnabled(true);
    Command1[1].setEnabled(true);
    auto& q = qcFiles();
    q.QcSearchName = name;
    int32_t found = 0;
    engine::AccessQcStandard(6, found, QcYear);
    // A new standard may not take a filed name: refused, the box shows the name it had before
    // (empty when that one is the taken name too).
    const auto refuseTakenName = [&] {
        const std::string earlier = platform::trimmed(TextBeforeTyping[0]);
        const auto lower = [](std::string t) {
            for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return t;
        };
        refuseEntry(Text1[0], lower(earlier) == lower(name) ? std::string() : earlier, QcNameFiledText);
    };
    if (SaveAsNew == 1) {
        if (found > 0) refuseTakenName();
        putText(Label7[12], formatted(count + 1, "###0"));
        return;
    }
    if (QcStandardCurve[3] > 0 && current > count) {
        if (found > 0) refuseTakenName();
        return;
    }
    if (found <= 0) return;
    // Loading another standard would replace what was measured and not filed: the name shown
    // before comes back and the box shows the refusal until Save files it or "Cls" drops it.
    if (found != current && refusedOverUnfiledMeasurements(Text1[0])) {
        putText(Text1[0], NameBeforeTyping);
        return;
    }
    const auto standard = q.QcStandardBuffer;
    putText(Text1[0], standard.Name.text());
    putText(Text1[1], standard.Kind.text());
    for (int k = 2; k <= 5; ++k) putText(Text1[k], standard.Fields[k - 1].text());
    if (platform::toInt32(numberIn(Label7[12])) != found) {
        putText(Label7[12], formatted(found, "###0"));
        int32_t first = found;
        psppp(first);
        pickStandard(0, false);  // a pick by name never deletes
        Label11_Click(0);
    }
    Text1[1].setFocus();
}

void qc::showTextColumnCaption() {
    putText(Label7[3], colour::captionText(nameMode() ? 3374 : 1552));
    // A described difference is a figure of the evaluation: only a batch name is typed.
    for (int r = 0; r <= 15; ++r) Text2[r].setReadOnly(!nameMode());
}

void qc::Text2_GotFocus(int index) {
    if (!nameMode()) return;
    OldBatchName = rawTextOf(Text2[index]);
    putText(Text2[index], "");
}

void qc::Text2_LostFocus(int index) {
    if (!nameMode()) return;
    if (textOf(Text2[index]).empty()) putText(Text2[index], OldBatchName);
    // The name field keeps 30 characters: a longer name is refused, never cut.
    if (!fitsField(textOf(Text2[index]), 30)) {
        refuseEntry(Text2[index], OldBatchName, ui::LongerThanFieldText);
        return;
    }
    ui::clearRefusal(Text2[index]);
    int32_t slot = platform::toInt32(numberIn(Label2[index]));
    if (slot < 1 || slot > engine::ScratchListSlots) return;
    auto& q = qcFiles();
    if (!engine::AccessQcBatchCurve(engine::ReadRecord, slot, 0)) throw std::runtime_error("the slot could not be read");
    const std::string name = textOf(Text2[index]);
    if (q.QcBatchBuffer.Name.text() == name) return;  // left as it was: nothing to store
    q.QcBatchBuffer.Name.setText(name);
    if (!engine::AccessQcBatchCurve(engine::WriteRecord, slot, 0)) throw std::runtime_error("the name could not be stored");
    putText(Text2[index], q.QcBatchBuffer.Name.text());  // the box shows the name as stored
}

}  // namespace tinctor::qc
