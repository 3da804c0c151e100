#pragma once
// What the recipe calculation reads of the dye files for the dyes named in its rows: each
// name's record in the material's header file with that header, the dye's 24 level records,
// and the substrate record. Two equal images mean the calculation reads the same stored data;
// a write that leaves these records as they were (the dye database editor's working levels,
// another dye's records) changes nothing in them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bounded.h"

namespace tinctor::engine {

std::vector<uint8_t> recipeDyeRecords(int16_t material, const platform::Bounded<std::string, 1, 9>& names,
                                      int32_t substrateRecord);
// The same, each row's name looked up in its own material (below 1: CurrentMaterial).
std::vector<uint8_t> recipeDyeRecords(const platform::Bounded<int16_t, 1, 9>& materials,
                                      const platform::Bounded<std::string, 1, 9>& names, int32_t substrateRecord);

}  // namespace tinctor::engine
