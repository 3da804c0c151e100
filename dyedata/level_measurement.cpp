// Measuring a level or the substrate through the one shared measurement request, taking the
// answer into the working copy, and the substrate records.
#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"
#include "dyedata/dye_editor.h"
#include "dyedata/dye_data_reasons.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "ui/curve_plot.h"
#include "ui/measuring_button.h"
#include "ui/refusal.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {

void showValues(zqma1& w, const colour::Curve& curve) {
    for (int i = 1; i <= 31; ++i) {
        w.Label6[i - 1].setCaption(shown(curve[i], "##0.00"));
        paint(w.Label6[i - 1], 0);
    }
}

}  // namespace

void zqma1::cancelMeasurement() {
    Timer2.setInterval(0);
    ui::cancelWaitingMeasurement(Measurement.get(), Timer2, Command1[2]);
}

void zqma1::measureClick() {
    // The second click on the waiting button cancels the request: nothing is taken.
    if (Measurement && Measurement->waiting()) {
        cancelMeasurement();
        return;
    }
    paint(Command1[2], 7);
    const int k = SelectedLevel;
    if (!SubstrateMode) {
        if (k < 1) {
            for (int i = 0; i < Levels; ++i) paint(Label1[i], 12);
            return;
        }
        const bool usable = valueOf(Text1[k - 1]) > 0;
        paint(Text1[k - 1], usable ? 1 : 5);
        Text1[k - 1].setForeColour(ui::qb(15));
        if (!usable) return;
    }
    MeasuringSubstrate = SubstrateMode != 0;
    MeasuringLevel = k;
    MeasuringDye = SelectedDye;
    MeasuringMaterial = shared().CurrentMaterial;
    MeasuringSubstrateRecord = SubstrateChoice;
    ui::startMeasurement(Measurement, MeasurementOptions, 1, Timer2, Command1[2], std::nullopt);
}

void zqma1::Timer2_Timer() {
    const ui::MeasurementPoll poll = ui::pollMeasurement(Measurement.get(), Timer2, Command1[2], colour::slotHasCurve);
    if (poll == ui::MeasurementPoll::Pending) return;
    Command1[2].setEnabled(true);
    // A request that gave up, or an answer without a curve, takes nothing.
    if (poll == ui::MeasurementPoll::Refused) return;
    // The answer belongs to what the request was made for. Choosing another dye, material or
    // substrate cancels the request; one changed behind the window's back (another window
    // sets the current material) discards the answer the same way.
    auto& s = shared();
    const bool stillFor = MeasuringSubstrate ? SubstrateChoice == MeasuringSubstrateRecord
                                             : SelectedDye == MeasuringDye && s.CurrentMaterial == MeasuringMaterial;
    if (!stillFor) {
        // Shown until the next request.
        ui::refuseWhile(Command1[2], {MeasuredForOtherText, {}}, [this] { return !Measurement || !Measurement->waiting(); });
        return;
    }
    const colour::Curve measured = colour::recordCurve(Measurement->standardSlot());
    if (MeasuringSubstrate) {
        MeasuredSubstrate = measured;
        SubstrateMeasured = true;
        for (int i = 1; i <= 31; ++i) s.SubstrateReflectance[i] = measured[i];
        showValues(*this, measured);
        return;
    }

    const int k = MeasuringLevel;
    for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = measured[i];
    showValues(*this, measured);
    const engine::LowestPoint low = engine::lowestPoint(measured);
    if (low.point >= 1) {
        paint(Label6[low.point - 1], 11);
        Label12[k - 1].setCaption(shown(low.point, "###0"));
    }
    float c = single(boxValue(k - 1));
    int32_t record = k;
    int16_t material = s.CurrentMaterial;
    colour::Curve curve = measured;
    if (!engine::DyeLevelFile(engine::WriteRecord, record, curve, c, material)) {
        ui::refuse(Command1[2], {ui::RecordNotWrittenText, {}});
        return;
    }
    showLevelSwatch(k, measured);
    // The new figure changes the linearity of its own row and of the row below.
    showLinearity();
    ZQ03C(ui::PlotCurve, measured, 7, 0);
    colour::KsCurve ks;
    engine::ReflectanceToKs(measured, ks);
    for (int i = 1; i <= 31; ++i) ks[i] *= 30;
    ZQ03C(ui::PlotCurve, ks, 12, 0);
    if (codeTyped(false)) Command1[1].setEnabled(true);
    if (k < Levels) {
        for (int i = 0; i < Levels; ++i) paint(Label1[i], 0);
        paint(Label1[k], 9);
        SelectedLevel = k + 1;
    }
    int32_t count = 0;
    colour::MeasurementExchangeFile(colour::ExchangeCount, count);
    if (count > 10000) colour::MeasurementExchangeFile(colour::ExchangeDelete, count);
}

void zqma1::Label16_Click(int index) {
    Label16[index];
    // Another record would drop a substrate measured and not saved.
    if (SubstrateMeasured && refusedOverUnfiledWork(Label16[index])) return;
    auto& s = shared();
    for (int i = 0; i < Materials; ++i) paint(Label16[i], 7);
    const auto k = static_cast<int16_t>(index + 1);
    // A substrate measurement belongs to the record it was made for.
    if (MeasuringSubstrate) cancelMeasurement();
    SubstrateChoice = k;
    SubstrateMeasured = false;
    s.SubstrateRecord = k;
    if (codeTyped(true)) {
        int32_t record = 1;
        if (!engine::SettingsFile(engine::ReadRecord, record, 59)) s.SettingsBuffer.clear();
        s.SettingsBuffer.setChars(1, 2, platform::formatNumber(k, "00"));
        engine::SettingsFile(engine::WriteRecord, record, 59);
    }
    int32_t record = k;
    float value = 0;
    const bool read = engine::SubstrateCurve(engine::ReadRecord, record, value, 0);
    for (int i = 1; i <= 31; ++i) {
        Label6[i - 1].setCaption(shown(s.SubstrateReflectance[i], "##0.00"));
        paint(Label6[i - 1], 0);
    }
    // The stored record itself (before the 80-95 % rule) tells whether it holds a curve.
    const bool stored = read && engine::dyeDatabase().DyeLevelBuffer.reflectance[3] != 0;
    paint(Label16[index], stored ? 11 : 13);
}

void zqma1::dropMeasuredSubstrate() {
    if (!SubstrateMeasured) return;
    SubstrateMeasured = false;
    MeasuredSubstrate = colour::Curve{};
    int32_t record = SubstrateChoice;
    float value = 0;
    if (record >= 1) engine::SubstrateCurve(engine::ReadRecord, record, value, 0);
}

void zqma1::saveSubstrate() {
    // Only a substrate measured since its record was chosen is stored; a loaded one (its
    // values held to 80-95 %) is never written back.
    if (SubstrateChoice < 1 || !SubstrateMeasured) {
        // Shown until a substrate is measured for a chosen record (or substrate mode is left).
        ui::refuseWhile(Command1[1], {SubstrateNotMeasuredText, {}},
                        [this] { return SubstrateMode && (SubstrateChoice < 1 || !SubstrateMeasured); });
        return;
    }
    auto& s = shared();
    s.SubstrateReflectance = MeasuredSubstrate;
    int32_t record = SubstrateChoice;
    float value = 0;
    if (!engine::SubstrateCurve(engine::WriteRecord, record, value, 0)) {
        ui::refuse(Command1[1], {ui::RecordNotWrittenText, {}});
        return;
    }
    SavedFlag = 1;
    SubstrateMeasured = false;
    for (int i = 0; i <= 30; ++i) Label6[i].setCaption({});
    SubstrateMode = 0;
    paint(Label4[20], 7);
    paint(Command1[1], 7);
}

}  // namespace tinctor::dyedata
