#pragma once
// A standard of the quality-control files with the chain of its batches: copying the chain
// into the scratch list, filing the standard with the batches the scratch list holds, the
// search of a year's standards by their texts, and the grey-scale grade of a difference.
// The window (qc) keeps its controls; what is written to the files is decided here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/records/kept_file_image.h"
#include "engine/qc/qc_files.h"
#include "platform/bounded.h"

namespace tinctor::engine {

// For scratch slot s, the record of that batch in the year's batch file; 0 = not filed yet.
using ScratchLinkTable = platform::Bounded<int32_t, 1, 1000>;

// A chain holds at most one batch per scratch slot.
inline constexpr int32_t QcChainMaxBatches = ScratchListSlots;
// A chain is never followed beyond this many records (a damaged file may link in a circle).
inline constexpr int32_t QcChainWalkLimit = 1000;

struct QcChainEntry {
    int32_t record = 0;
    int16_t slot = 0;
};

// The chain of `standard` in the batch file of `year`: from its first batch along the next
// links, ending at a link of 0 or below, a record whose slot is 0, after the standard's batch
// count or after QcChainWalkLimit records. Entries keep their slot as filed, even one outside
// 1..448. False when the batch file could not be read.
bool walkQcChain(int16_t year, const QcStandardRecord& standard, std::vector<QcChainEntry>& chain);

// Copies the chain of `standard` into the scratch list, each batch into the slot it was filed
// from, every field kept; `links`(slot) := its record. A record whose slot lies outside 1..448
// is skipped (its link is still followed). The scratch list is written whole in one write;
// slots that no batch takes are blank. `copied` := the batches copied.
bool copyQcChain(int16_t year, const QcStandardRecord& standard, ScratchLinkTable& links, int32_t& copied);

// What the window files as its standard.
struct QcStandardTexts {
    std::string name, kind;
    std::array<std::string, 4> fields;
};

enum class QcFileOutcome { Filed, Refused, Failed };

// A line of the daily log of a date, filed with the standard.
struct QcDayLogLine {
    QcDailyLogRecord line;
    int16_t year = 0, month = 0, day = 0;
};

// Files the standard `record` of `year` (texts, curve in percent) with the batches of the
// scratch list (a slot holds a batch when its 420 nm value is at least 1):
// - a batch loaded from the chain (links(slot) > 0) is rewritten in place;
// - the others are appended, chained in slot order behind the chain's last batch;
// - when the scratch list no longer holds every batch of the chain (its batch list was
//   cleared), the chain's other batches stay, the new ones take the slots after the chain's
//   highest slot, and the batch count is the chain's whole length;
// - a standard that was empty or a new record starts a new chain;
// - `saveAsNew` files a new standard after the year's last record (`record` is not used) with
//   every listed batch appended as a new chain; the standard the list was loaded from and its
//   chain are not touched.
// Refused (nothing written) when the record is below 1 or above the largest standard, when a
// link of the list is no batch of the standard's chain in this year (the list was loaded from
// another standard), or when the chain would hold more than 448 batches or a slot beyond 448.
// With `log`, its line is appended to the day's log of its date. The batches, the standard and
// the log line land as one change of the QC folder (engine/qc_file_change.h): a kill, a full
// disk or a failing write leaves all of them as before or all as filed (Failed: as before).
// With `emptyScratchList`, the window's scratch list is emptied in the same change: a list
// still holding the filed batches after a kill would file them a second time.
// `count` := the standard's batch count as filed; `filedAs` (when given) := the record the
// standard was filed as.
QcFileOutcome fileQcStandard(int16_t year, int32_t record, const QcStandardTexts& texts,
                             const colour::Curve& standardPercent, bool saveAsNew, ScratchLinkTable& links,
                             int32_t& count, int32_t* filedAs = nullptr, const QcDayLogLine* log = nullptr,
                             bool emptyScratchList = false);

// The search by texts: a record is a hit when its trimmed name equals the name (Latin letters
// compared without case) and each non-empty kind and field equals the record's. An empty name
// finds nothing.
struct QcStandardQuery {
    std::string name, kind;
    std::array<std::string, 4> fields;
};

// Reads the standards of `year` once, newest first, and keeps the hits' record numbers (at
// most `maxHits`). The file's bytes are kept between searches while it is unchanged
// (keptQcStandards), so a search the user repeats reads nothing new. `progress`(record, hits) is called after every `pumpEvery` records
// examined and after each hit; it returns false to stop the search. False when the file
// could not be read.
bool searchQcStandards(int16_t year, const QcStandardQuery& query, std::vector<int32_t>& hits, int32_t maxHits,
                       int32_t pumpEvery, const std::function<bool(int32_t record, int32_t hits)>& progress);

// The standards file the search last read, kept while it is unchanged.
KeptFileImage& keptQcStandards();

// Whether a standard record matches the query.
bool qcStandardMatches(const QcStandardRecord& standard, const QcStandardQuery& query);

// A query made once into the keys the records are compared with: code page 950 bytes,
// trimmed, single-byte capitals made small.
struct QcStandardKeys {
    std::string name, kind;
    std::array<std::string, 4> fields;
};
QcStandardKeys qcStandardKeys(const QcStandardQuery& query);
// The test of one record of the search, on its image: the texts compared where they lie,
// nothing decoded; the same answer as qcStandardMatches on the decoded record.
bool qcStandardImageMatches(platform::ConstBytes image, const QcStandardKeys& keys);

// The grey-scale grade of a difference against the limits T1..T8: each test includes its
// limit ("5" up to T1, "4-5" up to T2, ..., "1-2" up to T8, "1" beyond).
using GreyScaleLimits = platform::Bounded<float, 0, 9>;
std::string greyScaleGrade(float difference, const GreyScaleLimits& limits);
// The default limits 1..9.
GreyScaleLimits defaultGreyScaleLimits();
// A stored limit: its value, or the default when it is 0, above 50 or not a number.
float greyScaleLimitOr(double stored, float fallback);

// The pass/fail tolerance: 0.1..99 (both included) is taken as it is, anything else is 1.
float toleranceOrDefault(float stored);
inline bool toleranceAccepted(float t) { return t >= 0.1f && t <= 99.0f; }

}  // namespace tinctor::engine
