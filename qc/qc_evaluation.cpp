// Turning curves into verdicts: the batch page (difference, strength, grade, pass or fail and
// the name or description of each row), the result panel of the current standard and batch,
// the window's curve plot and its CIELAB difference diagram.
#include <cmath>
#include <memory>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/qc/qc_files.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "qc/qc_colour.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"
#include "ui/curve_plot.h"

namespace tinctor::qc {

using engine::qcFiles;
using engine::shared;

namespace {

// A curve that converts under the loaded tables, with its strength sum (the one the result
// panel's "Strength %" and the review boxes show).
struct Evaluated {
    // Stays false for an empty curve or one that does not convert; callers test it before using
    // the Lab figures.
    bool converts = false;
    float L = 0, a = 0, b = 0, C = 0, h = 0;
    float strengthSum = 0;
};

// Returns zeros for an empty curve without touching WorkStandardKs. Any other curve overwrites
// that shared spectrum, converting or not, so after several calls it belongs to the last curve
// evaluated.
Evaluated evaluate(const colour::Curve& curve) {
    Evaluated e;
    if (curve[3] <= 0) return e;
    e.converts = curveLab(curve, e.L, e.a, e.b, e.C, e.h);
    e.strengthSum = engine::KsStrengthSum(curve);
    weightedKsMean(curve, shared().WorkStandardKs);  // the trend pass scales its curves with it
    return e;
}

// Only an exact 0 reads as a dash; a tiny non-zero reading still appears as a number.
std::string pointText(float v) { return v == 0 ? std::string("-") : formatted(v, "##0.00"); }

std::string timeOfDay() {
    const platform::DateTime t = platform::clock().now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::string monthDay() {
    const platform::DateTime t = platform::clock().now();
    char text[8];
    std::snprintf(text, sizeof text, "%02d/%02d", t.month, t.day);
    return text;
}

}  // namespace

std::string qc::gradeOf(float difference) const { return engine::greyScaleGrade(difference, GreyScaleThresholds); }

// Rounds by formatting to two decimals and reading the text back, so 1.004 is judged as 1.00. The
// raw value stands in when formatting gives no text.
float shownDifference(float difference) {
    const std::string text = formatted(difference, "#0.00");
    return text.empty() ? difference : static_cast<float>(platform::numericValue(text));
}

// Equality passes. Narrowing the tolerance puts both sides in float: 0.8f lies slightly above the
// double 0.8, so without it a shown 0.80 would fail a tolerance of 0.8.
bool passesTolerance(float shown, double tolerance) { return shown <= static_cast<float>(tolerance); }

// Reads the selected slot into the shared buffer, replaces its curve, time and date, and writes it
// back. On success the buffer keeps the filed record, whose date and time PRINTS then shows; on
// failure the earlier buffer returns and Timer2_Timer rejects the measurement.
bool qc::fileBatchIntoSlot() {
    if (BatchSlot < 1 || BatchSlot > engine::ScratchListSlots) return false;
    auto& q = qcFiles();
    int32_t slot = BatchSlot;
    // Copied before the read, because a failed read may already have altered the shared buffer.
    const engine::QcBatchRecord before = q.QcBatchBuffer;
    if (!engine::AccessQcBatchCurve(engine::ReadRecord, slot, 0)) {
        q.QcBatchBuffer = before;
        return false;
    }
    // Stamped with today's date and the time; name and next link stay as the slot held them.
    engine::storeReflectance(q.QcBatchBuffer.Curve, QcBatchCurve);
    q.QcBatchBuffer.Time.setText(timeOfDay());
    q.QcBatchBuffer.Date.setText(monthDay());
    if (engine::AccessQcBatchCurve(engine::WriteRecord, slot, 0)) return true;
    q.QcBatchBuffer = before;
    return false;
}

void qc::showDifferenceCaption() { putText(Label7[1], QcFormula == FormulaCmc ? "Cmc 2:1" : "Cie DE"); }

// saver clears each row with this first, so a row it then skips shows nothing from the previous
// page.
void qc::emptyBatchRow(int r) {
    putText(Label8[r], "");
    paintText(Label8[r], 15);  // the design's white: no verdict on an empty row
    putText(Label9[r], "");
    putText(Label10[r], "");
    putText(Text2[r], "");
}

// In a review order DEPRINT redraws the page; otherwise the plain list is recomputed without
// filing anything.
void qc::evaluatePage() {
    if (PlotMode != 0) DEPRINT();
    else saver(0);
}

// Mode 1 files the measured batch first and throws before any row changes if that fails; other
// modes only recompute the sixteen rows from the stored slots.
void qc::saver(int mode) {
    if (OwnSettingsChosen) ui::applyColourSettings(OwnSettings);  // QC's figures, under QC's settings
    if (mode == 1 && !fileBatchIntoSlot()) throw std::runtime_error("the batch could not be filed");
    showDifferenceCaption();
    const Evaluated standard = evaluate(QcStandardCurve);
    // Read after the filing step, so a batch just filed is included; this one read serves all
    // sixteen rows.
    auto scratch = std::make_unique<engine::ScratchList>();
    engine::readScratchList(*scratch);
    const double tolerance = ToleranceValue;
    const bool nameMode = this->nameMode();
    for (int r = 0; r <= 15; ++r) {
        emptyBatchRow(r);
        // The slot comes from the row's label, which Label11_Click fills as 16 * page + row + 1:
        // page 2, row 3 is slot 36.
        const int32_t s = platform::toInt32(numberIn(Label2[r]));
        if (s < 1 || s > engine::ScratchListSlots) continue;
        const engine::QcBatchRecord& record = (*scratch)[s];
        if (!record.holdsBatch()) continue;
        // Set before the conversion check, so a batch that cannot be graded still shows its name;
        // a description needs the differences and stays blank.
        if (nameMode) putText(Text2[r], record.Name.text());
        colour::Curve curve;
        engine::loadReflectance(record.Curve, curve);
        const Evaluated batch = evaluate(curve);
        // Graded only against a standard (and a batch) that converts.
        if (!standard.converts || !batch.converts) continue;
        float dL, da, db, C1, C2, h1, h2, dC, dH, dE;
        colour::LabDifference(standard.L, standard.a, standard.b, batch.L, batch.a, batch.b, dL, da, db, C1, C2, h1, h2,
                              dC, dH, dE);
        // The words come from dL, da and db, so switching the formula leaves them unchanged.
        if (!nameMode) {
            std::string hue, depth, joined;
            colour::DescribeColourDifference(dL, da, db, hue, depth, joined);
            putText(Text2[r], joined);
        }
        // Replaces the CIELAB dE from above. CMC weights its terms by the standard's position, so
        // exchanging the two colours would change the result.
        if (QcFormula == FormulaCmc) {
            float cC1, ch1, cC2, ch2, lt, ct, ht;
            colour::CmcDifference(standard.L, standard.a, standard.b, cC1, ch1, batch.L, batch.a, batch.b, cC2, ch2, dE,
                                  lt, ct, ht);
        }
        const float strength = engine::StrengthPercent(batch.strengthSum, standard.strengthSum);
        // Verdict and grade are those of the difference as the row shows it.
        const float shown = shownDifference(dE);
        putText(Label8[r], formatted(dE, "#0.00"));
        paintText(Label8[r], passesTolerance(shown, tolerance) ? 10 : 12);
        putText(Label10[r], gradeOf(shown));
        putText(Label9[r], formatted(std::isfinite(strength) ? strength : 0.0f, "##0.00"));
    }
}

// Fills the result panel for the current pair. QcBatchBuffer must already hold the selected slot's
// record, as Label2_Click and fileBatchIntoSlot leave it, because the date and time come from
// there.
void qc::PRINTS() {
    if (OwnSettingsChosen) ui::applyColourSettings(OwnSettings);  // QC's figures, under QC's settings
    auto& q = qcFiles();
    for (int i = 1; i <= 31; ++i) {
        // Curve points count from 1 and the labels from 0: point 31 goes to label 30.
        putText(Label3[i - 1], pointText(QcStandardCurve[i]));
        putText(Label6[i - 1], pointText(QcBatchCurve[i]));
    }
    putText(Label7[13], q.QcBatchBuffer.Date.text() + "  " + q.QcBatchBuffer.Time.text());
    const bool both = QcStandardCurve[3] != 0 && QcBatchCurve[3] != 0 && evaluate(QcStandardCurve).converts &&
                      evaluate(QcBatchCurve).converts;
    if (!both) {
        // No figure of an earlier pair stays on screen.
        for (int k : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 29, 31, 33})
            putText(Label5[k], "");
        for (int k : {11, 52, 54, 55, 56, 57, 59}) putText(Label7[k], "");
        // The batch is plotted in mode 1 even when empty; the standard follows only if it has a
        // curve.
        ZQ03C(1, QcBatchCurve, 0, 0);
        if (QcStandardCurve[3] != 0) ZQ03C(3, QcStandardCurve, 0, 0);
        LINE1(0, 0, 0, 0, 0);
        return;
    }
    // Must run before the vector is read: it works out the figures that sampleEvaluation() holds
    // for this pair.
    engine::EvaluateStandardBatch(QcStandardCurve, QcBatchCurve);
    const auto& ev = engine::sampleEvaluation();
    const auto& v = ev.QcResultVector;
    putText(Label7[52], formatted(v[34], "###0.00"));
    putText(Label7[11], formatted(v[35], "###0.00"));
    // SAVE1111 reads this label back as the logged strength, and Label7[54] as the logged
    // difference, so the formats here set the log's precision: 98.76 is logged as 98.8.
    putText(Label7[59], formatted(v[24], "###0.0"));
    ZQ03C(1, QcBatchCurve, 0, 0);
    ZQ03C(3, QcStandardCurve, 0, 0);
    ZQ03C(2, ev.QcStandardKsNorm, 10, 0);
    ZQ03C(2, ev.QcBatchKsScaled, 12, 1);
    // Three blocks of five: k = 0 puts v[1], v[6] and v[11] in labels 5, 10 and 15. save() refuses
    // while label 5 or 10 reads 0.
    for (int k = 0; k < 5; ++k) {
        putText(Label5[5 + k], formatted(v[1 + k], "##0.00"));
        putText(Label5[10 + k], formatted(v[6 + k], "##0.00"));
        putText(Label5[15 + k], formatted(v[11 + k], "##0.00"));
    }
    for (int k = 0; k < 3; ++k) {
        putText(Label5[20 + k], formatted(v[21 + k], "##0.00"));
        putText(Label5[23 + k], formatted(v[31 + k], "##0.00"));
    }
    putText(Label7[57], formatted(v[16], "##0.00"));
    putText(Label7[54], formatted(v[20], "##0.00"));
    putText(Label7[55], formatted(v[36], "##0.00"));
    putText(Label5[31], formatted(v[18], "##0.00"));
    putText(Label5[33], formatted(v[19], "##0.00"));
    putText(Label7[56], formatted(v[40], "#0.0#"));
    // Printed after the curves, so that they are not drawn over the figure.
    Picture1->FontSize = 24;
    Picture1->ForeColor = ui::qb(15);
    Picture1->CurrentX = 150;
    Picture1->CurrentY = 150;
    Picture1->Print(QString::fromStdString(formatted(v[39], "#0.00")));
    std::string hue, depth, joined;
    colour::DescribeColourDifference(v[11], v[12], v[13], hue, depth, joined);
    putText(Label5[29], joined);
    LINE1(0, v[11], v[12], v[13], 0);
    LINE1(1, v[11], v[12], v[13], 0);
}

void qc::ZQ03C(int mode, const colour::Curve& curve, int colour, int style) {
    ui::ZQ03C(*Picture1, mode, curve, colour, style, ui::QcCurvePlot);
}

// A mode of 0 or above also shows the half range, so n = 21 gives 10; a negative mode leaves that
// label alone.
void qc::LINE1(int mode, float dL, float da, float db, int number) {
    const ui::LabDifferenceScale s = ui::LINE1(*Picture2, ui::QcLabDifference, mode, dL, da, db, number);
    // The half range of the square, in the automatic case.
    if (mode >= 0) putText(Label5[0], formatted((s.n - 1) / 2.0, "#0"));
}

}  // namespace tinctor::qc
