#pragma once
// The dye database editor's writes of one dye: its header and its 24 level records as one
// change (dye_file_change.h), so that a kill, a full disk or a failing write never leaves a
// dye with new levels under its old header, or some levels new and some old.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/dyes/dye_records.h"

namespace tinctor::engine {

// Stores `header` (its date set to today, as every header write does) as record `dye` of the
// material and `levels` as its level records dye x 24 + 1..24. Refused (false, nothing
// written) when the dye is not within 1..420, the material's dye files are busy, or the
// change cannot be written.
bool StoreDye(int16_t material, int32_t dye, DyeHeaderRecord header, const std::array<DyeLevelRecord, LevelsPerDye>& levels);

// The editor's delete of one dye: its header loses name, hue point, date and level summary
// (the other fields stay as stored), and its 24 level records become empty; one change,
// refused as StoreDye is.
bool ClearDyeEntry(int16_t material, int32_t dye);

// Headers of several dyes of the material (each one's date set to today, as every header write
// does) as one change: the unit changed for the listed dyes, the names repaired. Refused as
// StoreDye is (a dye outside 1..420 among them refuses them all).
bool StoreDyeHeaders(int16_t material, std::vector<std::pair<int32_t, DyeHeaderRecord>> headers);

// The editor's working copy (level records 1-24, no dye's) filled with dye `dye`'s 24 levels,
// or blank when the dye has no name (or `dye` is 0), as one change: never a working copy of
// some levels of the dye and some of the one before. The dye's header is left in
// DyeHeaderBuffer, as its read leaves it.
bool FillWorkingLevels(int16_t material, int32_t dye);

}  // namespace tinctor::engine
