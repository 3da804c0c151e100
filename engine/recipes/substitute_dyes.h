#pragma once
// Substitutes for one dye of the current material: the other dyes of the material whose shade
// is closest to it in the three-primary hue-circle system. Each dye's middle stored level is
// reduced to a hue and a chroma; dyes are compared at equal depth, so only hue and chroma
// count. The list is unsorted; the caller sorts and fits the candidates.
#include <cstdint>
#include <string>

#include "platform/bounded.h"

namespace tinctor::engine {

inline constexpr int SubstituteSlots = 48;

struct SubstituteList {
    platform::Bounded<int16_t, 1, SubstituteSlots> dyeRecords;   // 0 = free entry
    platform::Bounded<float, 1, SubstituteSlots> differences;    // 99999 in a free entry
    platform::Bounded<int16_t, 1, SubstituteSlots> levelRecords; // 24 x dye + middle level
};

// Fills the list for the dye `name` of CurrentMaterial (1 when below 1). An empty name, a name
// not found or a named dye without a shade leaves the list empty. When more than 48 dyes
// qualify, the list keeps the 48 smallest differences (a tie with the largest listed one
// leaves the list as it is). The dye-level cache is neither used nor marked.
void FindSubstituteDyes(const std::string& name, SubstituteList& list);

}  // namespace tinctor::engine
