// Measure: a request through the measurement exchange in mode 1 with blank curve records;
// Timer2 polls it and takes the first answer record as the standard (when the next
// measurement is the standard) or as the batch of the selected row, which is filed in its
// slot and the selection moves on a row. Where the answer goes is decided when it arrives.
// A request that gives up or is cancelled (second click) takes nothing and Measure shows the
// refusal colour, usable again.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"
#include "ui/palette.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::qc {

namespace {
constexpr int16_t QcMeasureMode = 1;

double secondsNow(const colour::MeasurementRequestOptions& o) {
    if (o.seconds) return o.seconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void qc::measure() {
    ui::Button& button = Command2[3];
    if (Measurement && Measurement->waiting()) {
        Measurement->cancel();  // the second click
        measurementEnded(false);
        return;
    }
    // A measurement needs the name it is filed under: refused with its sign, the name box
    // given the focus, and nothing measured.
    if (textOf(Text1[0]).empty()) {
        ui::refuse(button, {QcMeasureNeedsNameText, {}});
        Text1[0].setFocus();
        return;
    }
    // A new standard measured over batches (or a standard) not filed would put them against
    // it: refused until Save files them or "Cls" drops them.
    if (MeasureStandard == 1 && refusedOverUnfiledMeasurements(button)) return;
    paint(button, 7);
    Measurement = std::make_unique<colour::MeasurementRequest>(MeasurementOptions);
    for (int k : {28, 29, 30, 31, 32, 35, 36, 37}) putText(Label7[k], "-");
    RequestStartTime = secondsNow(MeasurementOptions);
    if (!Measurement->send(QcMeasureMode)) {
        measurementEnded(false);
        return;
    }
    RequestEndCount = Measurement->requestStart();
    // Measure stays usable while waiting: a second click cancels the request.
    Timer2.setInterval(10);
}

void qc::Timer2_Timer() {
    if (!Measurement || !Measurement->waiting()) {
        Timer2.setInterval(0);
        return;
    }
    int32_t count = 0;
    colour::MeasurementExchangeFile(colour::ExchangeCount, count);
    putText(Label7[28], formatted(count, "####0"));
    putText(Label7[29], formatted(std::fabs(secondsNow(MeasurementOptions) - RequestStartTime), "####0"));
    putText(Label7[32], formatted(RequestEndCount, "####0"));
    const colour::MeasureState state = Measurement->tick();
    if (state == colour::MeasureState::Waiting) return;
    const colour::MeasurementRecord answer = Measurement->standardSlot();  // the first answer record
    if (state != colour::MeasureState::Answered || !colour::slotHasCurve(answer)) {
        measurementEnded(false);
        return;
    }
    Timer2.setInterval(0);
    const colour::Curve measured = colour::recordCurve(answer);
    if (MeasureStandard == 1) {
        for (int i = 1; i <= 31; ++i) QcStandardCurve[i] = measured[i];
        StandardFromMainWindow = false;  // measured here: this window's to file
        PRINTS();
        putText(Label7[36], "aaa");
        PRINTS();
    } else {
        // A batch is taken only when it can be filed in the selected row's slot: a row that
        // shows no slot (an empty row of a review page) or a slot that cannot be written
        // refuses it, and the panel stays as it was.
        const colour::Curve before = QcBatchCurve;
        for (int i = 1; i <= 31; ++i) QcBatchCurve[i] = measured[i];
        if (!fileBatchIntoSlot()) {
            QcBatchCurve = before;
            measurementEnded(false);
            return;
        }
        PRINTS();
        putText(Label7[36], "eee");
        evaluatePage();
        SkipBatchReload = 1;
        BatchRow = static_cast<int16_t>(std::min(BatchRow + 1, 15));
        Label2_Click(BatchRow);
    }
    MeasureStandard = 0;
    paint(Label7[10], 8);
    measurementEnded(true);
}

void qc::measurementEnded(bool taken) {
    Timer2.setInterval(0);
    Command2[3].setEnabled(true);
    paint(Command2[3], taken ? 7 : ui::RefusalColour);
}

void qc::stopMeasurement() {
    if (Measurement && Measurement->waiting()) Measurement->cancel();
    Timer2.setInterval(0);
}

}  // namespace tinctor::qc
