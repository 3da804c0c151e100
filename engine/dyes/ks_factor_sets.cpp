#include "engine/dyes/ks_factor_sets.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/records/record_batch.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/fixed_text.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"

namespace tinctor::engine {

float limitKsFactor(double v) {
    if (!std::isfinite(v) || v <= 0) return 1.0f;
    if (v > 3) return 3.0f;
    if (v < 0.01) return 0.01f;
    return static_cast<float>(v);
}

std::string ksFactorText(double value) { return platform::formatNumber(limitKsFactor(value), "0.00"); }

bool ReadKsFactorSet(int16_t set, KsFactorValues& factors) {
    const auto file = openKsFactorFile(set);
    platform::FixedText<20> record;
    for (int32_t i = 1; i <= 31; ++i) {
        record.clear();  // a record not on file (or no file) reads blank: factor 1
        if (file) file->read(i, record.bytes());
        // The factor field is characters 1-4, but a factor typed with more decimals
        // ("0.001") is read whole, so that it is limited to 0.01 instead of reading "0.00".
        factors[i] = limitKsFactor(record.number(1, 20));
    }
    return file != nullptr;
}

namespace {

// What KsFactorFile's open gives a factor-set file: 32 blank records when it holds none.
constexpr RecordFileShape KsFactorShape{32, 0, KsFactorMaxRecord};

// The records a set's file holds once its access routine has opened it.
int32_t ksRecordsOnceOpened(const std::filesystem::path& path) {
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    const int32_t count = error ? 0 : platform::recordCountOf(static_cast<int64_t>(length), 20);
    return count == 0 ? KsFactorShape.presize : count;
}

platform::FixedText<20> activeSetRecord(int16_t set) {
    platform::FixedText<20> record;
    record.clear();
    record.setChars(1, 2, platform::formatNumber(set, "00"));
    return record;
}

}  // namespace

bool SaveKsFactorSet(const KsFactorValues& factors, int16_t set, const KsFactorPoints* changed, bool markActive) {
    const std::filesystem::path path = ksFactorFilePath(set);
    const std::vector<uint8_t> blank = platform::blankText(20);
    const int32_t onFile = ksRecordsOnceOpened(path);
    RecordBatch batch;
    platform::FixedText<20> record;
    for (int32_t i = 1; i <= 31; ++i) {
        if (changed && !(*changed)[i] && i <= onFile) continue;
        record.clear();
        record.setChars(1, 4, ksFactorText(factors[i]));
        batch.put(path, i, record.bytes(), blank, KsFactorShape);
    }
    // The set and its mark as the active one land together: never the new factors under the
    // old mark, nor the mark on a set half written.
    if (markActive) batch.put(ksFactorFilePath(ActiveKsSetFile), 1, activeSetRecord(set).bytes(), blank, KsFactorShape);
    return batch.commit();
}

bool CopyKsFactorsInto(const KsFactorValues& factors, int16_t set) {
    const std::filesystem::path path = ksFactorFilePath(set);
    const std::vector<uint8_t> blank = platform::blankText(20);
    // Read without the open's pre-sizing: that is part of the change.
    const platform::RecordFile file(path, blank, platform::RecordFile::Open::ReadOnly);
    if (!file.ok() && platform::RecordFile::exists(path)) return false;
    RecordBatch batch;
    platform::FixedText<20> record;
    for (int32_t i = 1; i <= 31; ++i) {
        record.clear();
        file.read(i, record.bytes());  // past the end, or no file: blank
        record.setChars(1, 4, ksFactorText(factors[i]));
        batch.put(path, i, record.bytes(), blank, KsFactorShape);
    }
    return batch.commit();
}

bool WriteActiveKsSet(int16_t set) {
    auto& buffer = shared().SettingsBuffer;
    buffer = activeSetRecord(set);
    int32_t record = 1;
    return KsFactorFile(WriteRecord, record, ActiveKsSetFile);
}

int16_t storedActiveKsSet() {
    int32_t record = 1;
    if (!KsFactorFile(ReadRecord, record, ActiveKsSetFile)) return 0;
    const double n = shared().SettingsBuffer.number(1, 2);
    return isKsSetNumber(n) ? static_cast<int16_t>(n) : int16_t{0};
}

}  // namespace tinctor::engine
