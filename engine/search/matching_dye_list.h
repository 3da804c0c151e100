#pragma once
// The dye list of the matching run: the named dyes of a material's dye header file, counted,
// and the first 150 of them listed with their hue points for the three-dye search. The header
// file is read as it stands and never created or changed: counting a material that has no
// header file finds no dye.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/le_codec.h"

namespace tinctor::engine {

// The most candidates the matching run takes (the first named dyes of the material).
inline constexpr int16_t MatchRunMaxCandidates = 150;

// One named dye of a header file: its record number and its hue point (the 16-bit field after
// the 24 level minima, as stored).
struct ListedDye {
    int16_t record = 0;
    int16_t huePoint = 0;
    bool operator==(const ListedDye&) const = default;
};

struct MatchingDyeScan {
    int32_t named = 0;              // records with a non-blank trimmed name
    std::vector<ListedDye> listed;  // the first min(named, 150) of them, in record order (when listing)
};

// Scans the bytes of a header file: its record count is the length / 348, halves to even (a
// partial last record reads as a blank one); record numbers past 32 767 are neither counted
// nor listed.
MatchingDyeScan scanMatchingDyeHeaders(platform::ConstBytes file, bool list);
// The same on the header file at `path`, read without creating it (missing: nothing named).
MatchingDyeScan scanMatchingDyeHeaderFile(const std::filesystem::path& path, bool list);

// The dye list of the matching run window. `count` := the number of named dyes of `material`
// (held to 32 767). When `count` is -1 on entry it also lists them: the k-th named record
// (k <= 150) into CandidateDyeList(k), its hue point into CandidateDyeHues(k); element 0 of
// either list is left to the caller (min(count, 150)), and entries past the listed ones are
// left as they were. Any other count on entry only counts.
void GET111(int16_t material, int16_t& count);

}  // namespace tinctor::engine
