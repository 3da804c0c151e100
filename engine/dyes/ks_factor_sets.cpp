#include "engine/dyes/ks_factor_sets.h"

#include <cmath>

#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/fixed_text.h"
#include "platform/numeric_text.h"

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

bool SaveKsFactorSet(const KsFactorValues& factors, int16_t set, const KsFactorPoints* changed) {
    const auto file = openKsFactorFile(set);
    if (!file) return false;
    platform::FixedText<20> record;
    bool ok = true;
    const int32_t onFile = file->count();
    for (int32_t i = 1; i <= 31; ++i) {
        if (changed && !(*changed)[i] && i <= onFile) continue;
        record.clear();
        record.setChars(1, 4, ksFactorText(factors[i]));
        ok = file->write(i, record.bytes(), KsFactorMaxRecord) && ok;
    }
    return ok;
}

bool CopyKsFactorsInto(const KsFactorValues& factors, int16_t set) {
    const auto file = openKsFactorFile(set);
    if (!file) return false;
    platform::FixedText<20> record;
    bool ok = true;
    for (int32_t i = 1; i <= 31; ++i) {
        record.clear();
        file->read(i, record.bytes());  // past the end: blank
        record.setChars(1, 4, ksFactorText(factors[i]));
        ok = file->write(i, record.bytes(), KsFactorMaxRecord) && ok;
    }
    return ok;
}

bool WriteActiveKsSet(int16_t set) {
    auto& buffer = shared().SettingsBuffer;
    buffer.clear();
    buffer.setChars(1, 2, platform::formatNumber(set, "00"));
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
