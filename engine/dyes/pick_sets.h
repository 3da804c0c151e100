#pragma once
// The dye table's settings records, read and written through the settings store:
//   file 58 record 1: the combination limits, characters 1-2 limit index, 3-4 fewest and 5-6
//                     most dyes per combination, each "00";
//   file 25: 24 stored pick sets, set s slot k in record (s - 1) x 24 + k, characters 1-4 the
//            dye record "0000", 5-12 the key of the dye's name (eight hexadecimal digits, blank
//            in sets stored before the key was kept), 19-20 the slot's material "00", the rest
//            blank. A reader of characters 1-4 and 19-20 alone finds them where they were.
#include <array>
#include <cstdint>
#include <string>

namespace tinctor::engine {

inline constexpr int16_t LimitsFile = 58;
inline constexpr int16_t PickSetFile = 25;
inline constexpr int PickSets = 24;
inline constexpr int PickSlots = 24;

struct CombinationLimits {
    int16_t index = 8;   // limit label 1..12
    int16_t fewest = 1;  // 1..9
    int16_t most = 3;    // 1..9
};

// The stored limits, each held to its labels; a value below 1 (a blank record) takes the
// default 8, 1, 3 and a value above the labels the last label.
CombinationLimits readCombinationLimits();
// Writes one of the limits: `field` 0 index, 1 fewest, 2 most; the record is read, its two
// characters replaced and written back. False when the write failed.
bool storeCombinationLimit(int field, int16_t value);

struct PickSlot {
    int16_t record = 0;    // dye record 1..420, 0 = empty
    int16_t material = 1;  // 1..26
    uint32_t nameKey = 0;  // dyeNameKey of the dye's name when stored; 0 = not kept
};
using PickSet = std::array<PickSlot, PickSlots + 1>;  // picks 1..24; element 0 unused

// Reads stored set `set` (1..24). A record outside 1..420 gives an empty slot; a material
// outside 1..26 gives material 1.
PickSet readPickSet(int set);
// Writes the 24 records of set `set`, all of them or none. False when the change failed (the
// set is then as it was).
bool writePickSet(int set, const PickSet& picks);

// The key a stored pick keeps of its dye's trimmed name, so that a pick set names one dye and
// not whatever dye later stands at its record (never 0).
uint32_t dyeNameKey(const std::string& trimmedName);

// The record that stored pick `slot` names now in its material: its record while the dye
// there has the kept name (or, with no key kept, any name); else the one dye of the material
// whose name has that key (the dye moved); else 0 (the dye is gone). `name` := its name.
int16_t resolvePick(const PickSlot& slot, std::string& name);

// A stored limit value held to its labels: below 1 the default, above `last` the last.
int16_t heldLimit(double stored, int16_t fallback, int16_t last);

}  // namespace tinctor::engine
