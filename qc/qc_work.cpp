// The quality-control window's unfiled work, derived from what Save would file beside what the
// files and the main window hold: no handler keeps a flag of its own.
#include <QPointer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "qc/qc_text.h"
#include "qc/qc_window.h"
#include "ui/refusal.h"

namespace tinctor::qc {

using engine::qcFiles;

namespace {

// A curve as a record stores it (percent × 100 in 16 bits), read back: what Save would file.
colour::Curve asStored(const colour::Curve& percent) {
    engine::QcCurve stored;
    engine::storeReflectance(stored, percent);
    colour::Curve back;
    engine::loadReflectance(stored, back);
    return back;
}

std::vector<float> points(const colour::Curve& c) {
    std::vector<float> out;
    for (int i = 1; i <= 31; ++i) out.push_back(c[i]);
    return out;
}

std::vector<float> points(const engine::QcCurve& stored) {
    colour::Curve c;
    engine::loadReflectance(stored, c);
    return points(c);
}

bool sameCurve(const colour::Curve& a, const colour::Curve& b) {
    for (int i = 1; i <= 31; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The items' names as the held note shows them (caption texts).
enum QcItemText : int { QcToleranceItem = 4215, QcNameItem, QcKindItem, QcFieldItem, QcStandardItem = 4208, QcBatchItem = 4232 };

void addBatch(ui::WorkImage& image, int slot, const engine::QcBatchRecord& batch) {
    const std::string row = ui::itemName(QcBatchItem, std::to_string(slot));
    image.add(row + " " + ui::itemName(QcNameItem), platform::trimmed(batch.Name.text()));
    image.add(row, points(batch.Curve));
}

// Keeps the shared record buffers of the QC files as a reading found them.
struct KeptBuffers {
    engine::QcStandardRecord standard = qcFiles().QcStandardBuffer;
    engine::QcBatchRecord batch = qcFiles().QcBatchBuffer;
    engine::QcSettingRecord setting = qcFiles().QcSettingBuffer;
    ~KeptBuffers() {
        qcFiles().QcStandardBuffer = standard;
        qcFiles().QcBatchBuffer = batch;
        qcFiles().QcSettingBuffer = setting;
    }
};

// The main window's dyed sample as a batch slot would store it; none when it has none.
bool mainWindowBatch(const engine::QcBatchRecord& slot) {
    const auto& s = engine::shared();
    return s.BatchReflectance[3] > 0 && platform::trimmed(slot.Name.text()).empty() &&
           points(slot.Curve) == points(asStored(s.BatchReflectance));
}

// Whether the standard shown is the one the main window holds (taken at the opening).
bool mainWindowStandard(const colour::Curve& standard) {
    const auto& s = engine::shared();
    return s.StandardReflectance[3] > 0 && sameCurve(asStored(standard), asStored(s.StandardReflectance));
}

}  // namespace

ui::WorkImage qc::workToFile() const {
    ui::WorkImage image;
    image.add(ui::itemName(QcToleranceItem), ToleranceValue);
    if (!(QcStandardCurve[3] > 0)) return image;  // Save files nothing without a standard
    image.add(ui::itemName(QcNameItem), textOf(Text1[0]));
    image.add(ui::itemName(QcKindItem), textOf(Text1[1]));
    for (int k = 2; k <= 5; ++k) image.add(ui::itemName(QcFieldItem, std::to_string(k - 1)), textOf(Text1[k]));
    image.add(ui::itemName(QcStandardItem), points(asStored(QcStandardCurve)));
    auto scratch = std::make_unique<engine::ScratchList>();
    KeptBuffers kept;
    if (engine::readScratchList(*scratch))
        for (int s = 1; s <= engine::ScratchListSlots; ++s)
            if ((*scratch)[s].holdsBatch()) addBatch(image, s, (*scratch)[s]);
    return image;
}

ui::WorkImage qc::workOnFile() const { return filedImage(false); }

ui::WorkImage qc::filedImage(bool typedTextsFiled) const {
    ui::WorkImage image;
    KeptBuffers kept;
    auto& q = qcFiles();
    // The tolerance as the settings file holds it (a blank or unusable record counts 1).
    {
        int32_t record = 1;
        engine::AccessQcSettingRecord(engine::ReadRecord, record);
        image.add(ui::itemName(QcToleranceItem), engine::toleranceOrDefault(q.QcSettingBuffer.Tolerance));
    }
    if (!(QcStandardCurve[3] > 0)) return image;
    int32_t open = OpenRecordNo;
    if (open >= 1 && engine::AccessQcStandard(engine::ReadRecord, open, OpenYear)) {
        // The standard the list was loaded from, with its chain of batches as filed.
        const engine::QcStandardRecord standard = q.QcStandardBuffer;
        image.add(ui::itemName(QcNameItem), platform::trimmed(standard.Name.text()));
        image.add(ui::itemName(QcKindItem), platform::trimmed(standard.Kind.text()));
        for (int k = 1; k <= 4; ++k) image.add(ui::itemName(QcFieldItem, std::to_string(k)), platform::trimmed(standard.Fields[k].text()));
        image.add(ui::itemName(QcStandardItem), points(standard.Curve));
        std::vector<engine::QcChainEntry> chain;
        engine::walkQcChain(OpenYear, standard, chain);
        std::vector<std::pair<int, engine::QcBatchRecord>> filed;
        for (const engine::QcChainEntry& e : chain) {
            int32_t record = e.record;
            if (e.slot < 1 || e.slot > engine::ScratchListSlots) continue;
            if (engine::AccessQcBatchCurve(engine::ReadRecord, record, OpenYear)) filed.emplace_back(e.slot, q.QcBatchBuffer);
        }
        std::sort(filed.begin(), filed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [slot, batch] : filed) addBatch(image, slot, batch);
        return image;
    }
    // No standard open: what the main window holds is not this window's to file (its standard
    // and its dyed sample, taken at the opening, with the texts its boxes showed then); a text
    // typed over them since, and anything else measured here, is not on file.
    if (!StandardFromMainWindow || !mainWindowStandard(QcStandardCurve)) {
        image.add(ui::itemName(QcStandardItem), std::vector<float>(31, 0.0f));
        return image;
    }
    const auto text = [&](int k) { return typedTextsFiled ? textOf(Text1[k]) : MainWindowTexts[k]; };
    image.add(ui::itemName(QcNameItem), text(0));
    image.add(ui::itemName(QcKindItem), text(1));
    for (int k = 2; k <= 5; ++k) image.add(ui::itemName(QcFieldItem, std::to_string(k - 1)), text(k));
    image.add(ui::itemName(QcStandardItem), points(asStored(QcStandardCurve)));
    auto scratch = std::make_unique<engine::ScratchList>();
    if (engine::readScratchList(*scratch))
        for (int s = 1; s <= engine::ScratchListSlots; ++s)
            if ((*scratch)[s].holdsBatch() && s == MainBatchSlot && mainWindowBatch((*scratch)[s]))
                addBatch(image, s, (*scratch)[s]);
    return image;
}

namespace {

ui::WorkImage withoutTolerance(const ui::WorkImage& image) {
    ui::WorkImage out;
    for (const ui::WorkItem& item : image.items())
        if (item.name != ui::itemName(QcToleranceItem)) out.add(item.name, item.value);
    return out;
}

}  // namespace

// The texts typed for the main window's standard go with it into a standard measured next: only
// what was measured here counts.
bool qc::measurementsUnfiled() const { return withoutTolerance(workToFile()) != withoutTolerance(filedImage(true)); }

bool qc::standardUnfiled() const { return withoutTolerance(workToFile()) != withoutTolerance(workOnFile()); }

// The refusal lasts while what it guards is unfiled (a "Cls" that drops the batches ends the one
// over Measure even while texts typed hold the window).
bool qc::refusedWhileUnfiled(QWidget& source, bool (qc::*unfiled)() const) {
    if (!(this->*unfiled)()) return false;
    ui::refuseWhile(source, [w = QPointer<qc>(this), unfiled] { return w && ((*w).*unfiled)(); });
    showHeld();
    return true;
}

bool qc::refusedOverUnfiledMeasurements(QWidget& source) { return refusedWhileUnfiled(source, &qc::measurementsUnfiled); }

// Another standard shown replaces the standard's boxes too: the texts typed count with the
// measurements.
bool qc::refusedOverUnfiledStandard(QWidget& source) { return refusedWhileUnfiled(source, &qc::standardUnfiled); }

}  // namespace tinctor::qc
