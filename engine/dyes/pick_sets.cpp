/*
 * Converts fixed-column text records to combination limits and dye pick sets and back, and finds
 * the dye a stored pick means now. The limits and readPickSet work through the one shared settings
 * buffer, so a call replaces what was in it, while writePickSet builds records of its own. A pick
 * carries a hash of its dye's name beside the record number, and resolvePick weighs the two
 * together to follow a dye that has moved.
 */
#include "engine/dyes/pick_sets.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/dyes/dye_hue_list.h"
#include "platform/cp950.h"

#include "engine/dyes/dye_records.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"

namespace tinctor::engine {

int16_t heldLimit(double stored, int16_t fallback, int16_t last) {
    if (!(stored >= 1)) return fallback;  // also no value
    // Tested before the cast, since converting a double too large for int16_t is undefined. With
    // `last` 12, a stored 57 gives 12.
    if (stored > last) return last;
    return static_cast<int16_t>(stored);
}

CombinationLimits readCombinationLimits() {
    auto& buffer = shared().SettingsBuffer;
    int32_t record = 1;
    // A failed read counts as a blank record, so no limit is taken from what the shared buffer
    // held before.
    if (!SettingsFile(ReadRecord, record, LimitsFile)) buffer.clear();
    CombinationLimits limits;
    limits.index = heldLimit(buffer.number(1, 2), 8, 12);
    limits.fewest = heldLimit(buffer.number(3, 2), 1, 9);
    limits.most = heldLimit(buffer.number(5, 2), 3, 9);
    return limits;
}

bool storeCombinationLimit(int field, int16_t value) {
    if (field < 0 || field > 2) return false;
    auto& buffer = shared().SettingsBuffer;
    int32_t record = 1;
    if (!SettingsFile(ReadRecord, record, LimitsFile)) return false;
    // Fields 0, 1 and 2 start at characters 1, 3 and 5. The other limits go back as just read,
    // which is why a failed read ends the call above.
    buffer.setChars(static_cast<std::size_t>(1 + 2 * field), 2, platform::formatNumber(value, "00"));
    record = 1;
    return SettingsFile(WriteRecord, record, LimitsFile);
}

PickSet readPickSet(int set) {
    PickSet picks{};
    if (set < 1 || set > PickSets) return picks;
    auto& buffer = shared().SettingsBuffer;
    for (int k = 1; k <= PickSlots; ++k) {
        int32_t record = (set - 1) * PickSlots + k;
        // A failed read empties this slot alone: record 0, material 1, no key. The other slots are
        // still read.
        if (!SettingsFile(ReadRecord, record, PickSetFile)) buffer.clear();
        const double dye = buffer.number(1, 4), material = buffer.number(19, 2);
        picks[k].record = dye >= 1 && dye <= DyesPerMaterial ? static_cast<int16_t>(dye) : int16_t{0};
        picks[k].material = material >= 1 && material <= 26 ? static_cast<int16_t>(material) : int16_t{1};
        picks[k].nameKey = 0;
        const std::string key = buffer.chars(5, 8);
        // Matches the lower-case digits writePickSet prints; a field with any other character, a
        // space included, leaves the key 0.
        if (key.find_first_not_of("0123456789abcdef") == std::string::npos)
            picks[k].nameKey = static_cast<uint32_t>(std::strtoul(key.c_str(), nullptr, 16));
    }
    return picks;
}

bool writePickSet(int set, const PickSet& picks) {
    if (set < 1 || set > PickSets) return false;
    // The set's 24 slots land together: never slots of two sets in one.
    std::vector<platform::FixedText<20>> slots(PickSlots);
    for (int k = 1; k <= PickSlots; ++k) {
        platform::FixedText<20>& buffer = slots[static_cast<std::size_t>(k - 1)];
        buffer.clear();
        // A number too wide for its column is stored as 0. A dye 0 reads back as an empty slot, a
        // material 0 as material 1.
        const int16_t dye = picks[k].record >= 0 && picks[k].record <= 9999 ? picks[k].record : int16_t{0};
        const int16_t material = picks[k].material >= 0 && picks[k].material <= 99 ? picks[k].material : int16_t{0};
        buffer.setChars(1, 4, platform::formatNumber(dye, "0000"));
        if (dye > 0 && picks[k].nameKey != 0) {
            char key[9];
            std::snprintf(key, sizeof key, "%08x", static_cast<unsigned>(picks[k].nameKey));
            buffer.setChars(5, 8, key);
        }
        buffer.setChars(19, 2, platform::formatNumber(material, "00"));
    }
    return writeSettingsRecords(PickSetFile, (set - 1) * PickSlots + 1, slots);
}

// Stored keys are compared with fresh results, so a change to the hash or to the trimming before
// it would make kept keys miss. The unsigned char stops bytes above 127 from being sign-extended.
uint32_t dyeNameKey(const std::string& trimmedName) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : trimmedName) h = (h ^ c) * 16777619u;
    return h == 0 ? 1u : h;
}

int16_t resolvePick(const PickSlot& slot, std::string& name) {
    name.clear();
    if (slot.record < 1 || slot.record > DyesPerMaterial || slot.material < 1) return 0;
    const int16_t record = slot.record;
    const std::string there = platform::trimmed(readDyeRows(slot.material, std::span<const int16_t>(&record, 1), false)[0].name);
    if (!there.empty() && (slot.nameKey == 0 || dyeNameKey(there) == slot.nameKey)) {
        name = there;
        return record;
    }
    // Without a key there is nothing to search the material by.
    if (slot.nameKey == 0) return 0;
    std::vector<int16_t> dyes(DyesPerMaterial);
    for (int d = 1; d <= DyesPerMaterial; ++d) dyes[static_cast<std::size_t>(d - 1)] = static_cast<int16_t>(d);
    int16_t found = 0;
    // The scan goes on after a match, because only the full list shows whether a second dye has
    // the same key.
    for (const DyeRowData& row : readDyeRows(slot.material, dyes, false)) {
        const std::string n = platform::trimmed(row.name);
        if (n.empty() || dyeNameKey(n) != slot.nameKey) continue;
        if (found != 0) {  // two dyes answer to the key: neither is surely the one picked
            name.clear();
            return 0;
        }
        found = row.dye;
        name = n;
    }
    if (found == 0) name.clear();
    return found;
}

}  // namespace tinctor::engine
