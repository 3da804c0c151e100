// The command buttons: End, Save (file the standard with its batches and the daily log line),
// Print (the hand-off record for the QC list program), Search (standards by their texts),
// Cls (a new standard) and Cls of the batch list.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/process.h"
#include "platform/rounding.h"
#include "qc/qc_text.h"
#include "ui/refusal.h"
#include "qc/qc_window.h"
#include "ui/busy_state.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::qc {

using engine::qcFiles;

namespace {

// Whether `program` is a file this program may start.
bool startableProgram(const std::filesystem::path& program) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(program, error)) return false;
    const auto p = std::filesystem::status(program, error).permissions();
    return !error && (p & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

// A file's bytes, or nothing when it does not exist.
std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a file back as fileBytes() found it: its bytes, or no file.
void putBytesBack(const std::filesystem::path& path, const std::optional<std::string>& bytes) {
    std::error_code error;
    if (!bytes) {
        std::filesystem::remove(path, error);
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

}  // namespace

void qc::Command1_Click(int index) {
    switch (index) {
        case 0:
            endWindow();
            return;
        case 1:
            save();
            return;
        case 2:
            print();
            return;
        case 3:
            search();
            return;
        case 4:
            clearForNewStandard();
            return;
        case 5:
            clearBatchList();
            return;
        default:
            return;
    }
}

// Measure; the trend pass, the hit stepper and the standards paging are in qc_review.cpp.
void qc::Command2_Click(int index) {
    if (index == 3) measure();
}

engine::QcDailyLogRecord qc::SAVE1111() const {
    engine::QcDailyLogRecord log;
    log.Name.setText(textOf(Text1[0]));
    log.Kind.setText(textOf(Text1[1]));
    for (int k = 2; k <= 5; ++k) log.Fields[k - 1].setText(textOf(Text1[k]));
    log.Strength = static_cast<float>(numberIn(Label7[59]));
    log.ColourDifference = static_cast<float>(numberIn(Label7[54]));  // CMC 2:1 whatever the list shows
    log.Description.setText(textOf(Label5[29]));
    const platform::DateTime t = platform::clock().now();
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", t.hour, t.minute);
    log.Time.setText(time);
    return log;
}

void qc::save() {
    ui::Button& button = Command1[1];
    // Every guard first: a name, a standard curve, both L* in the panel, a record to write.
    if (textOf(Text1[0]).empty() || QcStandardCurve[3] == 0 || numberIn(Label5[5]) == 0 || numberIn(Label5[10]) == 0 ||
        numberIn(Label7[12]) < 1) {
        ui::refuse(button, {QcSaveNeedsText, {}});
        return;
    }
    // The standard, its batches and the day's log line land together or not at all.
    const platform::DateTime t = platform::clock().now();
    const engine::QcDayLogLine log{SAVE1111(), static_cast<int16_t>(t.year), static_cast<int16_t>(t.month),
                                   static_cast<int16_t>(t.day)};
    int32_t filed = 0;
    // The scratch list is emptied with the filing: a kill never leaves filed batches listed.
    if (savesss(&log, &filed, true) != engine::QcFileOutcome::Filed) {
        // Nothing filed: the window keeps what it shows.
        ui::refuse(button, {ui::showsRefusalLook(Text1[0]) ? QcNameFiledText : QcNotFiledText, {}});
        return;
    }
    // Filed: a window ready for the next standard; the batch-count box shows what was filed.
    paint(button, 7);
    qcFiles().QcDailyLogBuffer = log.line;
    clearForNewStandard(true);
    putText(Label7[0], formatted(filed, "##0"));
    // Disabled after the clearing: the name box may report leaving while it still held the name.
    button.setEnabled(false);
    Text1[0].setFocus();
}

void qc::print() {
    ui::Button& button = Command1[2];
    if (textOf(Text1[0]).empty() || QcStandardCurve[3] == 0) {
        ui::refuse(button, {QcPrintNeedsText, {}});
        return;
    }
    auto& q = qcFiles();
    // The chain fields come from the open standard; a new standard has none.
    engine::QcStandardRecord handOff;
    int32_t count = 0;
    engine::AccessQcStandard(engine::CountRecords, count, QcYear);
    int32_t open = platform::toInt32(numberIn(Label7[12]));
    if (open >= 1 && open <= count && engine::AccessQcStandard(engine::ReadRecord, open, QcYear)) {
        handOff.FirstBatch = q.QcStandardBuffer.FirstBatch;
        handOff.LastBatch = q.QcStandardBuffer.LastBatch;
        handOff.BatchCount = q.QcStandardBuffer.BatchCount;
    }
    handOff.Name.setText(textOf(Text1[0]));
    handOff.Kind.setText(textOf(Text1[1]));
    handOff.ListNumber = QcYear;
    for (int k = 2; k <= 5; ++k) handOff.Fields[k - 1].setText(textOf(Text1[k]));
    engine::storeReflectance(handOff.Curve, QcStandardCurve);
    // A refused Print writes nothing: the list program must be there before its record is
    // written, and a start that fails after all puts the hand-off file back as it was.
    const std::filesystem::path program = platform::hostPath("d:\\DOZI\\TESO.exe");
    if (!startableProgram(program)) {
        ui::refuse(button, {QcListProgramMissingText, {}});
        return;
    }
    const std::filesystem::path handOffFile = engine::qcStandardPath(0);
    const std::optional<std::string> before = fileBytes(handOffFile);
    q.QcStandardBuffer = handOff;
    int32_t record = engine::HandOffRecord;
    const bool written = engine::AccessQcStandard(engine::WriteRecord, record, 0);
    const bool started = written && platform::startDetached(program);
    if (!started) putBytesBack(handOffFile, before);
    if (started) paint(button, 7);
    else ui::refuse(button, {QcListProgramNotStartedText, {}});
}

void qc::search() {
    ui::BusyScope busy(busyState());
    SearchRunning = true;
    SearchStop = false;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{SearchRunning};
    engine::QcStandardQuery query;
    query.name = textOf(Text1[0]);
    query.kind = textOf(Text1[1]);
    for (int k = 2; k <= 5; ++k) query.fields[static_cast<std::size_t>(k - 2)] = textOf(Text1[k]);
    std::vector<int32_t> hits;
    engine::searchQcStandards(QcYear, query, hits, SearchHitLimit, 21, [this](int32_t record, int32_t found) {
        putText(Label7[17], formatted(record, "####0"));
        putText(Label7[18], formatted(found, "####0"));
        ui::doEvents();
        return !SearchStop;
    });
    for (long k = 0; k <= SearchHitLimit; ++k) SearchHits[k] = 0;
    for (std::size_t k = 0; k < hits.size(); ++k) SearchHits[static_cast<long>(k) + 1] = hits[k];
    SearchHits[0] = static_cast<int32_t>(hits.size());
    SearchHitsYear = QcYear;
    putText(Label7[17], formatted(static_cast<double>(hits.size()), "####0"));
    putText(Label7[18], hits.empty() ? "0" : "1");
    ui::doEvents();
}

void qc::clearForNewStandard(bool listEmptied) {
    // No standard stays open, and the list is the plain batch list again: what was measured and
    // not filed is dropped here (the caption says so).
    MainBatchSlot = 0;
    StandardFromMainWindow = false;
    StandardRecordNo = 0;
    OpenRecordNo = 0;
    OpenYear = 0;
    PlotMode = 0;
    paint(Label7[11], 0);
    paint(Label7[52], 0);
    for (long s = 1; s <= 1000; ++s) ScratchLinks[s] = 0;
    int32_t none = 0;
    if (listEmptied) qcFiles().QcBatchBuffer.clear();
    else engine::AccessQcBatchCurve(4, none, 0);
    Label11_Click(0);
    int32_t count = 0;
    engine::AccessQcStandard(engine::CountRecords, count, QcYear);
    putText(Label7[12], formatted(count + 1, "####0"));
    for (int i = 1; i <= 31; ++i) QcStandardCurve[i] = QcBatchCurve[i] = 0;
    ZQ03C(1, QcBatchCurve, 0, 0);
    int32_t newest = 0;
    psppp(newest);
    for (int k = 0; k <= 5; ++k) putText(Text1[k], "");
    putText(Label7[0], "");  // no standard open: no batch count
    MeasureStandard = 1;
    paint(Label7[10], 12);
    int32_t batches = 0;
    engine::AccessQcBatchCurve(engine::CountRecords, batches, QcYear);
    putText(Label16[YearRow], formatted(batches, "####0"));
    putText(Label7[11], "");
    putText(Label7[52], "");
    engine::AccessQcStandard(4, none, QcYear);
    Label11_Click(0);
    SaveAsNew = 0;
    paint(Label7[4], 8);
    for (int i = 0; i <= 12; ++i) paint(Label12[i], 8);
    for (int k = 5; k <= 19; ++k) putText(Label5[k], "");
}

void qc::clearBatchList() {
    MainBatchSlot = 0;
    for (long s = 1; s <= 1000; ++s) ScratchLinks[s] = 0;
    int32_t none = 0;
    engine::AccessQcBatchCurve(4, none, 0);
    int32_t batches = 0;
    engine::AccessQcBatchCurve(engine::CountRecords, batches, QcYear);
    putText(Label16[YearRow], formatted(batches, "####0"));
    putText(Label7[11], "");
    Label11_Click(0);
}

}  // namespace tinctor::qc
