#pragma once
// The matching run: every three-dye combination of up to 150 candidate dyes of one material is
// solved for the standard's three band sums, its predicted K/S shape is scored against the
// standard's, and the combinations scoring at most 3 are ranked by score in the result file
// D:\DE11.dat (MatchRunResultRecord, 12 bytes): during a run a result sits in the slot of its
// score (1000 x score, halves to even, at least 1; a taken slot moves it upwards), results take
// slots 1..2999 (a score up to exactly 3 whose slot would be 3000 takes 2999, a result finding
// no free slot up to 2999 is dropped). A completed run packs the results to records 1..count in
// slot order and writes the summary to record 3000 (material, 0, 0, count as the score); a
// stopped run leaves the slots as they stand, with no summary.
//
// The run holds the engine's running guard (SearchRun) and lets window events through once per
// outer pass (searchControl().PumpEvents), once per peak-matched result while packing and once
// at the end. Between them it reads the window's settings in matchRunWindow() as it goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/records/list_records.h"
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// Results take slots 1..2999; record 3000 belongs to the summary.
inline constexpr int32_t MatchRunResultSlots = 2999;
inline constexpr int32_t MatchRunSummaryRecord = 3000;
// A combination scoring above this is not kept (a score of exactly 3 is).
inline constexpr float MatchRunScoreLimit = 3.0f;
// A negative amount is kept while |amount| / total is at most this.
inline constexpr float MatchRunNegativeShare = 0.005f;

// The matching-run window's variables that the run reads and writes; they keep their values
// for the whole program run.
struct MatchRunWindow {
    int16_t ScoreMode = 0;     // 1 "Line", any other value "MI"
    int16_t ClassLimit = -1;   // -1..4: paired dyes' hue points must differ by more than this
    int16_t SearchRunning = 0; // 1 while a run is under way
    int16_t StopRequest = 0;   // 1 asked to stop (END), 2 after a stopped run; 0 at each start
    // The reference depth: the numeric value of the text the window shows for the standard's
    // lowest reflectance (two decimals). It chooses each dye's working level.
    float ReferenceDepth = 0;

    void reset() { *this = MatchRunWindow{}; }
};
MatchRunWindow& matchRunWindow();

// What the run shows in its window (the window layer fills them; empty: nothing).
struct MatchRunHooks {
    // Status caption `index` of the window's label array (1..7) := text.
    std::function<void(int index, const std::string& text)> status;
    // "ok 8", "ok 1" and the dye-table button enabled (true) or disabled (false).
    std::function<void(bool enabled)> resultButtons;
};

struct MatchRunOutcome {
    bool ran = false;            // false: no standard, under three candidates, another search
                                 // running, or the result file could not be opened; nothing
                                 // of the result file was touched
    bool stopped = false;        // ended by a stop: the file is left unpacked
    bool written = true;         // false: a write of the result file failed (no summary)
    int32_t combinations = 0;    // n(n-1)(n-2)/6
    int64_t evaluated = 0;       // combinations solved and scored (also in LastCounts)
    int32_t stored = 0;          // results placed in the file
    int32_t packed = 0;          // results packed (a completed run: the summary's count)
};

// The three-dye search over CandidateDyeList / CandidateDyeHues of CurrentMaterial for
// StandardReflectance. Writes D:\DE11.dat, PeakMatchedList, DyeMaterials 1..9, the solve rows,
// the window's run flags and status captions. `keepDyes` keeps each candidate's working-level
// data in memory for the run while no dye file is written (off: each dye is read from its
// files every time it enters a slot; both give the same results).
MatchRunOutcome VRLPRINT(const MatchRunHooks& hooks = {}, bool keepDyes = true);

// The slot a score takes before probing: 1000 x score (halves to even, at least 1) held to
// 2999; 0 when the score is not kept (above 3, or not a number).
int32_t matchRunSlot(float score);
// Whether solved amounts make a combination: their total is above 0 and no amount is
// negative by more than 0.5 % of the total.
bool matchAmountsAccepted(float x1, float x2, float x3);

// The peak filter's list of packed results: element 0 := the number of results whose peak
// difference is 0, elements 1..1000 := their record numbers in order (those past the
// thousandth are counted, not listed; the rest of the list 0). `each` is called with the
// running count after each one.
using PeakMatchedRecords = platform::Bounded<int16_t, 0, 1000>;
void listPeakMatched(const std::vector<MatchRunResultRecord>& packed, PeakMatchedRecords& list,
                     const std::function<void(int32_t)>& each = {});

// --- Shared with the result pages -----------------------------------------------------------

// Weighted K/S of a standard: (1 - R/100)^2 / (2 R/100) x KsWeights(p); a point at or below
// 0 % (or not a number) has K/S 0.
void matchStandardKs(const colour::Curve& reflectance, colour::KsCurve& ks);
// The peak point of a (normalised) K/S curve: the first point 1..31 whose value is above 0 and
// above every earlier value, 0 when no value is positive.
int16_t firstPeakPoint(const colour::KsCurve& curve);

// The matching-run result file as the pages and picks read it: the summary's material and
// count (its score to the nearest integer, halves to even; not a number or below 1: 0; held to
// 2999) and records 1..count.
struct MatchRunResults {
    int16_t material = 0;
    int32_t count = 0;
    std::vector<MatchRunResultRecord> records;  // element k - 1 = record k
};
MatchRunResults parseMatchRunResults(platform::ConstBytes file);
// Reads D:\DE11.dat (or `path`) without creating it: a missing file has no results.
MatchRunResults readMatchRunResults();
MatchRunResults readMatchRunResults(const std::filesystem::path& path);

}  // namespace tinctor::engine
