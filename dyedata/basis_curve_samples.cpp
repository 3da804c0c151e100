// YRB31's samples: the yellow, red and blue shares by the active basis, the stored-sample
// pages and rows, storing the sample on show, measuring through the shared measurement
// request and the plot of the sample's normalised K/S curve.
#include <cmath>

#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dye_data_reasons.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/curve_plot.h"
#include "ui/measuring_button.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

using engine::shared;

ShareResult YRB31::KSPRINT(const colour::KsCurve& ks, float& yellow, float& red, float& blue, float& total) {
    yellow = red = blue = total = 0;
    int32_t record = 1;
    if (!engine::YrbTableFile(engine::ReadRecord, record)) return ShareResult::FileFailed;
    const auto& basis = engine::basisCurveFiles().YrbBasisBuffer;
    double y = 0, r = 0, b = 0;
    for (int i = 1; i <= 31; ++i) {
        y += static_cast<double>(ks[i]) * basis.Yellow[i];
        r += static_cast<double>(ks[i]) * basis.Red[i];
        b += static_cast<double>(ks[i]) * basis.Blue[i];
    }
    // Shares of a zero total have no value: an empty basis or a K/S curve of zeros.
    const double t = (y + r + b) / 10;
    if (t == 0 || !std::isfinite(t) || !std::isfinite(y / t) || !std::isfinite(r / t) || !std::isfinite(b / t))
        return ShareResult::NoValue;
    yellow = static_cast<float>(y / t);
    red = static_cast<float>(r / t);
    blue = static_cast<float>(b / t);
    total = static_cast<float>(t);
    return ShareResult::Shares;
}

void YRB31::ZQ03C(const colour::Curve* curve) {
    if (curve && colour::isPresent(*curve)) {
        ui::ZQ03C(*Picture1, ui::PlotGridAndCurve, *curve, 11, ui::DrawSolid);
        return;
    }
    // The empty grid: the plot draws its grid for any curve that counts as present.
    colour::Curve gridOnly;
    gridOnly[3] = 1;
    ui::ZQ03C(*Picture1, ui::PlotGrid, gridOnly, 11, ui::DrawSolid);
}

void YRB31::Label10_Click(int index) {
    for (int k = 0; k < 30; ++k) Label10[k].setBackColour(ui::qb(0));
    Label10[index].setBackColour(ui::qb(9));
    for (int r = 0; r < 10; ++r) {
        Label3[r].setCaption(shown(10 * index + r + 1, "###0"));
        // Each renumbered row shows its own sample's shares, or none.
        showRowShares(r);
    }
    Label3_Click(0);
}

void YRB31::Label3_Click(int index) {
    for (int r = 0; r < 10; ++r) Label3[r].setBackColour(ui::qb(7));
    Label3[index].setBackColour(ui::qb(11));
    CurrentSample = platform::toInt16(platform::numericValue(Label3[index].caption().toStdString()));
    if (!SampleSaveArmed) recallSample(index);
}

void YRB31::clearShares(int row) {
    for (ui::LabelArray* column : {&Label5, &Label6, &Label7, &Label8}) (*column)[row].setCaption({});
}

void YRB31::showShares(int row, const colour::KsCurve& ks) {
    float y = 0, r = 0, b = 0, t = 0;
    const ShareResult result = KSPRINT(ks, y, r, b, t);
    if (result != ShareResult::Shares) {
        clearShares(row);
        if (result == ShareResult::FileFailed) ui::refuse(Label8[row], {ui::RecordNotReadText, {}});
        else Label8[row].setBackColour(QColor(0, 0, 0));
        return;
    }
    Label8[row].setBackColour(QColor(0, 0, 0));
    Label5[row].setCaption(shown(y, "#0.000"));
    Label6[row].setCaption(shown(r, "#0.000"));
    Label7[row].setCaption(shown(b, "#0.000"));
    Label8[row].setCaption(shown(t, "#0.00"));
}

void YRB31::showRowShares(int row) {
    int32_t record = platform::toInt32(platform::numericValue(Label3[row].caption().toStdString()));
    if (record < 1 || !engine::R31TableFile(engine::ReadRecord, record)) {
        clearShares(row);
        return;
    }
    const colour::Curve curve = colour::recordCurve(colour::measurementExchange().ExchangeRecord);
    if (!colour::isPresent(curve)) {
        clearShares(row);
        return;
    }
    colour::KsCurve ks;
    engine::ReflectanceToKs(curve, ks);
    showShares(row, ks);
}

void YRB31::recallSample(int row) {
    int32_t record = CurrentSample;
    if (!engine::R31TableFile(engine::ReadRecord, record)) {
        ui::refuse(Label3[row], {ui::RecordNotReadText, {}});
        clearShares(row);
        return;
    }
    SampleCurve = colour::recordCurve(colour::measurementExchange().ExchangeRecord);
    for (int i = 1; i <= 31; ++i) {
        Label12[i - 1].setCaption(SampleCurve[i] > 0 ? shown(SampleCurve[i], "#0.00") : QStringLiteral("-"));
        Label12[i - 1].setBackColour(ui::qb(7));
    }
    if (!colour::isPresent(SampleCurve)) {
        // An empty sample has no shares: none of another sample stay beside it.
        ZQ03C(nullptr);
        clearShares(row);
        return;
    }
    // Points without reflectance keep what the K/S curve held: start from zeros.
    colour::KsCurve ks{}, normalised{};
    engine::ReflectanceToKs(SampleCurve, ks);
    float factor = 1;
    engine::NormaliseCurve(ks, normalised, factor);
    ZQ03C(&normalised);
    showShares(row, ks);
}

void YRB31::storeSample() {
    ui::Button& button = Command1[3];
    if (!codeGiven()) {
        ui::refuse(button, {SampleCodeFirstText, {}});
        return;
    }
    auto& record = colour::measurementExchange().ExchangeRecord;
    bool allPositive = true;
    for (int i = 1; i <= 31; ++i) {
        const double v = platform::numericValue(Label12[i - 1].caption().trimmed().toStdString()) * 100.0;
        record[i] = platform::toInt16(std::isfinite(v) ? v : 0.0);
        allPositive = allPositive && record[i] > 0;
    }
    // A stored sample carries its curve only, never what the exchange buffer last held.
    for (int i = 32; i <= 41; ++i) record[i] = 0;
    if (!allPositive) {
        button.setBackColour(ui::qb(14));
        return;
    }
    int32_t n = CurrentSample;
    if (!engine::R31TableFile(engine::WriteRecord, n)) {
        ui::refuse(button, {ui::RecordNotWrittenText, {}});
        return;
    }
    button.setBackColour(ui::qb(7));
    button.setEnabled(false);
    // The row of the stored sample, when on show, takes the shares of what it now holds.
    for (int row = 0; row < 10; ++row)
        if (platform::numericValue(Label3[row].caption().toStdString()) == CurrentSample) showRowShares(row);
}

void YRB31::showSample(const char* pattern) {
    for (int i = 1; i <= 31; ++i) {
        Label12[i - 1].setCaption(shown(SampleCurve[i], pattern));
        Label12[i - 1].setBackColour(ui::qb(7));
    }
}

// The picker loaded its pick into the shared standard: the window takes it as its sample and
// puts back the standard it found, so that the main window's job keeps its own.
void YRB31::takePick(int32_t pick) {
    auto& s = shared();
    PickPending = false;
    if (pick > 0) SampleCurve = s.StandardReflectance;
    s.StandardReflectance = StandardBeforePick;
    s.MeasurementPick = 0;
    if (pick > 0) showSample("#0.00");
}

void YRB31::measure() {
    ui::Button& button = Command1[2];
    // The second click cancels the waiting request; nothing is taken.
    if (ui::cancelWaitingMeasurement(Measurement.get(), Timer2, button)) return;
    button.setBackColour(ui::qb(7));
    ui::startMeasurement(Measurement, MeasurementOptions, 1, Timer2, button, 14);
}

void YRB31::Timer2_Timer() {
    ui::Button& button = Command1[2];
    if (ui::pollMeasurement(Measurement.get(), Timer2, button, colour::slotHasCurve) != ui::MeasurementPoll::Answered)
        return;
    const colour::MeasurementRecord slot = Measurement->standardSlot();
    SampleCurve = colour::recordCurve(slot);
    showSample("##0.00");
    int lowest = 1;
    for (int i = 2; i <= 31; ++i)
        if (SampleCurve[i] < SampleCurve[lowest]) lowest = i;
    Label12[lowest - 1].setBackColour(ui::qb(11));
    button.setBackColour(ui::qb(7));
}

}  // namespace tinctor::dyedata
