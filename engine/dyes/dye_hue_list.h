#pragma once
// The dyes of a material ordered by hue, as the dye selection table lists them. A dye's hue
// wavelength is the wavelength of the lowest stored reflectance of its middle level (the
// level count \ 2, level 1 when that is 0); the list runs from 400 to 700 nm, dyes of equal
// wavelength in record order. The two dye files are opened once, read-only, and read whole
// records directly; nothing is written to them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/dyes/dye_records.h"
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

struct DyeHueList {
    platform::Bounded<int16_t, 0, 420> listedDyes;   // element 0 = count, then record numbers
    platform::Bounded<int16_t, 1, 420> listedHues;   // hue wavelength at the same position
    platform::Bounded<int16_t, 1, 420> recordHues;   // hue wavelength of each record, 0 = none
    void clear() { *this = DyeHueList{}; }
};

// The level of a dye that stands for its hue: count \ 2, level 1 when that is 0 (the count is
// held to 0..24 first, so that a damaged header never leads into another dye's levels).
inline int hueLevelOf(int16_t levelCount) {
    const int n = levelCount < 0 ? 0 : (levelCount > LevelsPerDye ? LevelsPerDye : levelCount);
    return n / 2 < 1 ? 1 : n / 2;
}

// Hue wavelength in nm of a dye from its header image and the image of its hue level; 0 when
// the dye has none (blank name, no level, a level without concentration, or every stored
// value at 20000 or more). Equal minima: the first point wins.
int16_t hueWavelength(platform::ConstBytes header, platform::ConstBytes hueLevel);

// Builds the list of `material` over header records 1..min(count, 420) read directly from the
// files; `count` is the header record count the caller took from the access routine.
void buildDyeHueList(int16_t material, int32_t count, DyeHueList& list);

// What a row of the table shows of dye d: its trimmed name and its hue level's curve (in
// percent) with that level's concentration.
struct DyeRowData {
    int16_t dye = 0;
    std::string name;
    colour::Curve curve;
    float concentration = 0;
};
// Reads the rows of the given dyes in one opening of each file; a number outside 1..420
// gives an empty row. `levelOf` chooses the level record: hue level (true) or count \ 2 + 1.
std::vector<DyeRowData> readDyeRows(int16_t material, std::span<const int16_t> dyes, bool hueLevel);

}  // namespace tinctor::engine
