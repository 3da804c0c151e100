#include "engine/records/settings_store.h"

#include "engine/records/record_batch.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"

#include <vector>

namespace tinctor::engine {

int32_t settingsPresizeRecords(int16_t n) {
    // Tested in this order; a later match replaces an earlier one.
    int32_t records = 0;
    if (n <= 8) records = 50;
    if (n == 10) records = 31;
    if (n == 11 || n == 12) records = 216;
    if (n == 24) records = 1200;
    if (n == 25) records = 600;
    if (n == 30) records = 31;
    if (n == 31) records = 1;
    if (n >= 55 && n <= 62) records = 1;
    if (n == 66) records = 10;
    if (n == 67) records = 1;
    if (n >= 71 && n <= 77) records = 100;
    if (n == 88) records = 1;
    if (n >= 91 && n <= 96) records = 420;
    if (n == 97) records = 1;
    if (n == 99) records = 1800;
    return records;
}

namespace {
platform::DrivePath settingsDrivePath(int16_t file) {
    return {shared().DataRoot + "\\zqKS\\ZQQC" + platform::formatNumber(file, "00") + ".DAT"};
}
}  // namespace

std::filesystem::path settingsFilePath(int16_t file) { return platform::hostPath(settingsDrivePath(file).text); }

std::filesystem::path ksFactorFilePath(int16_t set) {
    std::filesystem::path path = platform::hostPath(std::string(KsFolder) + "\\KSFKS" + platform::formatNumber(set, "00") + ".DAT");
    // A factor set SAVE cut off in its change is completed or removed before a set is looked at.
    recoverRecordChanges(path.parent_path());
    return path;
}

std::filesystem::path ks20FilePath() { return platform::hostPath(std::string(KsFolder) + "\\KS20.DAT"); }

bool SettingsFile(int16_t mode, int32_t& record, int16_t file) {
    // A stored pick set or search target cut off in its change is completed or removed first.
    recoverRecordChanges(settingsFilePath(file).parent_path());
    return textRecordCall(settingsDrivePath(file), mode, record, {settingsPresizeRecords(file), 9999},
                          shared().SettingsBuffer);
}

void putSettingsRecords(RecordBatch& batch, int16_t file, int32_t first, const std::vector<platform::FixedText<20>>& records) {
    const std::vector<uint8_t> blank = platform::blankText(20);
    const std::filesystem::path path = settingsFilePath(file);
    batch.alsoIn(path.parent_path());
    for (std::size_t k = 0; k < records.size(); ++k)
        batch.put(path, first + static_cast<int32_t>(k), records[k].bytes(), blank, {settingsPresizeRecords(file), 0, 9999});
}

bool writeSettingsRecords(int16_t file, int32_t first, const std::vector<platform::FixedText<20>>& records) {
    RecordBatch batch;
    putSettingsRecords(batch, file, first, records);
    return batch.commit();
}

namespace {
// A factor-set file receives 32 blank records when it holds none.
constexpr TextFileRule KsFactorRule{32, KsFactorMaxRecord};
}  // namespace

bool KsFactorFile(int16_t mode, int32_t& record, int16_t set) {
    return textRecordCall(ksFactorFilePath(set), mode, record, KsFactorRule, shared().SettingsBuffer);
}

std::unique_ptr<platform::RecordFile> openKsFactorFile(int16_t set) {
    auto file = std::make_unique<platform::RecordFile>(ksFactorFilePath(set), platform::blankText(20));
    if (!file->ok()) return nullptr;
    file->presize(KsFactorRule.presizeRecords);
    return file;
}

bool Ks20File(int16_t mode, int32_t& record) {
    auto& buffer = shared().SettingsBuffer;
    if (mode == ReadRecord) {
        // Only a record that is on file is read; any other gives 20 blanks.
        int32_t count = 0;
        bool ok = textRecordCall(ks20FilePath(), CountRecords, count, {0, 9999}, buffer);
        if (!ok || record < 1 || record > count) {
            buffer.clear();
            return ok;
        }
    }
    return textRecordCall(ks20FilePath(), mode, record, {0, 9999}, buffer);
}

}  // namespace tinctor::engine
