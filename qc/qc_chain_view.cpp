// The standards page, picking a standard, loading a standard with its batch chain and
// filing it with the listed batches.
#include <algorithm>

#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "platform/cp950.h"
#include "platform/rounding.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"

namespace tinctor::qc {

using engine::qcFiles;

void qc::psppp(int32_t& first) {
    if (first == 0) {
        engine::AccessQcStandard(engine::CountRecords, first, QcYear);
        putText(Label7[25], formatted(first, "####0"));
    }
    auto& q = qcFiles();
    for (int i = 0; i <= 12; ++i) {
        putText(Label12[i], "");
        putText(Label13[i], "");
        putText(Label14[i], "");
        int32_t n = first - i;
        if (n <= 0) continue;
        putText(Label12[i], formatted(n, "####0"));
        engine::AccessQcStandard(engine::ReadRecord, n, QcYear);
        putText(Label13[i], q.QcStandardBuffer.Name.text());
        putText(Label14[i], formatted(q.QcStandardBuffer.BatchCount, "##0"));
    }
    for (int i = 0; i <= 12; ++i) paint(Label12[i], 8);
    paint(Label12[0], 9);
}

void qc::pickStandard(int i, bool mayDelete) {
    for (int k = 0; k <= 12; ++k) paint(Label12[k], 8);
    paint(Label12[i], 9);
    StandardRecordNo = platform::toInt32(numberIn(Label12[i]));
    auto& q = qcFiles();
    int32_t record = StandardRecordNo;
    if (record >= 1) engine::AccessQcStandard(engine::ReadRecord, record, QcYear);
    const auto& st = q.QcStandardBuffer;
    putText(Label7[0], st.BatchCount > 0 && !st.Name.text().empty() ? formatted(st.BatchCount, "####0") : "0");
    StandardRow = static_cast<int16_t>(i);
    putText(Label7[12], formatted(StandardRecordNo, "###0"));
    // Only a click on the row itself deletes while DEL is armed.
    if (DeleteArmed == 1 && mayDelete && StandardRecordNo >= 1) {
        int32_t target = StandardRecordNo;
        if (!engine::AccessQcStandard(5, target, QcYear)) throw std::runtime_error("the standard could not be emptied");
        DeleteArmed = 0;
        paint(Label7[15], 0);
        dropSearchHits();  // a hit may name the record just emptied
        int32_t newest = 0;
        psppp(newest);
    }
    PlotMode = 0;
    paint(Label7[11], 0);
    paint(Label7[52], 0);
    GETGET();
}

void qc::GETGET() {
    for (int r = 0; r <= 15; ++r) emptyBatchRow(r);
    for (long s = 1; s <= 1000; ++s) ScratchLinks[s] = 0;
    putText(Label7[12], std::to_string(StandardRecordNo));
    auto& q = qcFiles();
    int32_t none = 0;
    OpenRecordNo = 0;
    OpenYear = 0;
    StandardFromMainWindow = false;
    if (StandardRecordNo < 1) {
        engine::AccessQcBatchCurve(4, none, 0);
        MeasureStandard = 1;
        paint(Label7[10], 12);
        for (int i = 1; i <= 31; ++i) QcStandardCurve[i] = QcBatchCurve[i] = 0;
        for (int k = 0; k <= 5; ++k) putText(Text1[k], "");
        ZQ03C(1, QcBatchCurve, 0, 0);
        putText(Label7[12], "");
        engine::AccessQcStandard(4, none, QcYear);
        return;
    }
    MeasureStandard = 0;
    paint(Label7[10], 8);
    Command2[3].setEnabled(true);
    int32_t record = StandardRecordNo;
    engine::AccessQcStandard(engine::ReadRecord, record, QcYear);
    const engine::QcStandardRecord standard = q.QcStandardBuffer;
    putText(Text1[0], standard.Name.text());
    NameBeforeTyping = textOf(Text1[0]);
    putText(Text1[1], standard.Kind.text());
    putText(Label7[0], formatted(standard.BatchCount, "##0"));
    for (int k = 2; k <= 5; ++k) putText(Text1[k], standard.Fields[k - 1].text());
    engine::loadReflectance(standard.Curve, QcStandardCurve);
    int32_t copied = 0;
    if (!engine::copyQcChain(QcYear, standard, ScratchLinks, copied))
        throw std::runtime_error("the batches of the standard could not be listed");
    OpenYear = QcYear;
    OpenRecordNo = StandardRecordNo;
    // The list shows the chain just copied (or the empty list of a standard without batches).
    Label11_Click(0);
}

namespace {

// Whether a standard of `name` (in any case) is filed in `year`'s standards file.
bool nameFiledIn(int16_t year, const std::string& name) {
    auto& q = qcFiles();
    const engine::QcStandardRecord kept = q.QcStandardBuffer;
    q.QcSearchName = name;
    int32_t found = 0;
    engine::AccessQcStandard(6, found, year);
    q.QcStandardBuffer = kept;
    return found > 0;
}

}  // namespace

engine::QcFileOutcome qc::savesss(const engine::QcDayLogLine* log, int32_t* filedCount, bool emptyScratchList) {
    const std::string name = textOf(Text1[0]);
    if (name.empty() || QcStandardCurve[3] == 0) return engine::QcFileOutcome::Refused;
    engine::QcStandardTexts texts;
    texts.name = name;
    texts.kind = textOf(Text1[1]);
    for (int k = 2; k <= 5; ++k) texts.fields[static_cast<std::size_t>(k - 2)] = textOf(Text1[k]);
    const int32_t record = platform::toInt32(numberIn(Label7[12]));
    // An existing standard is rewritten only when it is the one the list was loaded from, in
    // the year it was loaded from; anything else is saved as a new standard after this year's
    // last, and the standard a stale record number names stays as it is.
    const bool opened = OpenRecordNo >= 1 && OpenYear == QcYear && record == OpenRecordNo;
    const bool asNew = SaveAsNew == 1 || !opened;
    // A new standard never takes a name already filed in the year it goes into (a year click
    // after the name was typed, or "new" over an opened standard): refused as a typed one is.
    if (asNew && nameFiledIn(QcYear, name)) {
        refuseEntry(Text1[0], textOf(Text1[0]), QcNameFiledText);
        return engine::QcFileOutcome::Refused;
    }
    int32_t count = 0;
    const engine::QcFileOutcome outcome =
        engine::fileQcStandard(QcYear, record, texts, QcStandardCurve, asNew, ScratchLinks, count, nullptr, log,
                               emptyScratchList);
    if (filedCount) *filedCount = count;
    return outcome;
}

}  // namespace tinctor::qc
