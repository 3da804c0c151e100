#pragma once
// The result pages of the matching run, apart from their drawing: which results a page shows
// (49 to a page, in the packed order of the result file or through the list of peak-matched
// results), the names of their dyes, and for each the named-set solver's recipe with the score
// and the peak difference worked out anew from it. The matching-run window draws what these
// return; the page's reading never creates or changes a file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/records/list_records.h"
#include "engine/search/matching_run.h"
#include "platform/bounded.h"

namespace tinctor::engine {

inline constexpr int MatchRunPagePictures = 49;
inline constexpr int MatchRunPages = 42;
inline constexpr int32_t MatchRunPeakListed = 1000;  // entries of the peak-matched list

struct MatchRunPageEntry {
    int picture = 0;        // 1..49
    int32_t position = 0;   // the result number the picture prints
    int32_t record = 0;     // its record in the result file
    MatchRunResultRecord result;
};

// The results of page `page` (1..42; another page shows nothing) of the result file as read:
// position (page - 1) x 49 + i for picture i, up to the summary's count; the record is the
// position itself, or with the peak filter the peak-matched list's entry at the position
// (`peakMatched` holds elements 0..1000; a position past 1000, or an entry that is not one of
// the records 1..count, shows nothing).
std::vector<MatchRunPageEntry> matchRunPageEntries(const MatchRunResults& results, int page, bool peakFilter,
                                                   std::span<const int16_t> peakMatched);

// The trimmed names of a result's three dyes in a material's header file: blank for a dye
// record that is not 1..420, a blank header, or a file that is missing (which stays missing).
std::array<std::string, 3> matchRunDyeNames(const std::filesystem::path& headerFile, const MatchRunResultRecord& result);

// The standard's weighted K/S normalised (a point at or below 0 % counts K/S 0) and its peak.
int16_t matchStandardPeak(const colour::Curve& reflectance);

// One result as a page shows it.
struct MatchRunShown {
    std::array<std::string, 3> names;
    std::array<float, 3> amounts{};
    colour::Curve standard, mixture;  // normalised standard, mixture on its scale
    float score = 0;
    int16_t peakDifference = 0;
};

// The named-set solver with its colour stage on the three names, dyes of `material` (the
// shared names, row materials and current material stand so for the solve alone and are put
// back after it): amounts, curves,
// and the score (score mode 1: the summed absolute difference / 100; otherwise the curve-shape
// difference, not multiplied by 10) and the peak difference against `standardPeak`.
// False, with `shown` holding only the names, when another engine search is running.
bool solveMatchRunResult(const std::array<std::string, 3>& names, int16_t material, int16_t scoreMode,
                         int16_t standardPeak, MatchRunShown& shown);
// The same over the current material.
bool solveMatchRunResult(const std::array<std::string, 3>& names, int16_t scoreMode, int16_t standardPeak,
                         MatchRunShown& shown);

// Page 1 collects the distinct dye names of its results for the automatic search: each
// non-blank name not yet listed takes the first blank entry; when all 24 are taken it is dropped.
void collectMatchRunNames(platform::Bounded<std::string, 0, 23>& list, const std::array<std::string, 3>& names);

}  // namespace tinctor::engine
