/*
 * Stores sets of 31 K/S factors, one per record as a four-character text, and the number of the
 * active set in a file of its own. Records pass through the shared settings buffer, which is
 * overwritten by these calls.
 */
#include "engine/ks_factor_sets.h"

#include <cmath>

#include "engine/settings_store.h"
#include "engine/text_record_file.h"
#include "engine/working_state.h"
#include "platform/numeric_text.h"

namespace tinctor::engine {

// Zero, negative and non-finite values become the neutral 1, not the lower limit; 0.004 becomes
// 0.01 and 5 becomes 3. The text thus runs from 0.01 to 3.00 and fits its four characters.
float limitKsFactor(double v) {
    if (!std::isfinite(v) || v <= 0) return 1.0f;
    if (v > 3) return 3.0f;
    if (v < 0.01) return 0.01f;
    return static_cast<float>(v);
}

std::string ksFactorText(double value) { return platform::formatNumber(limitKsFactor(value), "0.00"); }

// Clears each record first, so what stood behind the factor is lost; CopyKsFactorsInto keeps it.
bool SaveKsFactorSet(const KsFactorValues& factors, int16_t set) {
    auto& buffer = shared().SettingsBuffer;
    bool ok = true;
    for (int32_t i = 1; i <= 31; ++i) {
        buffer.clear();
        buffer.setChars(1, 4, ksFactorText(factors[i]));
        int32_t record = i;
        // The write stands before `&& ok` so that it still runs after an earlier failure.
        ok = KsFactorFile(WriteRecord, record, set) && ok;
    }
    return ok;
}

bool CopyKsFactorsInto(const KsFactorValues& factors, int16_t set) {
    auto& buffer = shared().SettingsBuffer;
    bool ok = true;
    for (int32_t i = 1; i <= 31; ++i) {
        int32_t record = i;
        // A record that cannot be read is not written back: its other characters would be lost.
        if (!KsFactorFile(ReadRecord, record, set)) {
            ok = false;
            continue;
        }
        buffer.setChars(1, 4, ksFactorText(factors[i]));
        ok = KsFactorFile(WriteRecord, record, set) && ok;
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

// 0 means no valid set is stored.
int16_t storedActiveKsSet() {
    int32_t record = 1;
    if (!KsFactorFile(ReadRecord, record, ActiveKsSetFile)) return 0;
    const double n = shared().SettingsBuffer.number(1, 2);
    return isKsSetNumber(n) ? static_cast<int16_t>(n) : int16_t{0};
}

}  // namespace tinctor::engine
