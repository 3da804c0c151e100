#pragma once
// The colour library: the build of an index of past colours from the job archive (library 1
// the standards, library 2 the dyed samples) and the search of an index for the jobs within a
// CMC(2:1) difference of a target, or matching text filters, into the library's result list.
// Both run in the user-interface thread: they report progress through a callback at the
// points where the window lets pending events through, and read their stop flag after it.
// The fast routines keep their files open for the whole run; the call-by-call routines do
// the same work through the access routines (one open and close per call) and leave the same
// bytes on disk, which the tests compare.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/jobs/job_records.h"
#include "engine/records/list_records.h"

namespace tinctor::engine {

// Entries a build writes when the box holds nothing usable, and the most a result pair can
// address (its entry number is a 16-bit integer).
inline constexpr int32_t LibraryDefaultEntries = 10000;
inline constexpr int32_t LibraryMostEntries = 32767;
// Slots of the result list that hold hits; record 10000 holds the count.
inline constexpr int32_t LibraryLastSlot = 9999;
inline constexpr int32_t LibraryCountRecord = 10000;
// The value a listing writes in place of a difference.
inline constexpr float LibraryListingValue = -9.0f;

// 1 (the standards) stays 1; any other choice is the dyed samples' library 2.
inline int16_t libraryNumber(int16_t choice) { return choice == 1 ? 1 : 2; }

// The entry limit N from the box's number: nearest integer (halves to even); below 1, or not
// a number, 10000; above 32767, 32767.
int32_t libraryEntryLimit(double typed);

// ---- Build.

struct LibraryBuildProgress {
    enum class Step {
        Year,           // a year begins (yearIndex 3 the current year .. 0 three years before)
        Month,          // a month begins
        MonthEmpty,     // no book holds a job in this month
        Book,           // a book's month file is walked
        Walking,        // entries were written; pending events may pass now
        MonthFileDone,  // the book's month file is walked; pending events may pass now
    };
    Step step = Step::Year;
    int yearIndex = 3;
    int year = 0;
    int month = 0;        // 1..12
    int book = 0;         // 1..12 (A..L)
    int32_t record = 0;   // the job record walked last
    int32_t entries = 0;  // entries written so far
};
using LibraryBuildCallback = std::function<void(const LibraryBuildProgress&)>;

struct LibraryBuildResult {
    int32_t entries = 0;
    bool stopped = false;  // ended by the stop flag
    bool ok = true;        // false when the index could not be written
};

// Rebuilds the index of `library` (1 or 2) from the months of `currentYear` back to three
// years before: newest year first, December to January, books A to L, the last job of a
// month file first. A job marked "1", one whose curve is absent (420 nm not above 0) or one
// whose curve gives no colour coordinates is left out. Ends after `limit` entries, when
// `stop` is 1 after an entry or a month file, or after the oldest month. The library's result
// list is emptied first (its hits name entries of the old index); when that fails nothing is
// built and the old index stays.
LibraryBuildResult buildColourLibrary(int16_t library, int32_t limit, int currentYear,
                                      const LibraryBuildCallback& progress, const int16_t& stop);
LibraryBuildResult buildColourLibraryByCalls(int16_t library, int32_t limit, int currentYear,
                                             const LibraryBuildCallback& progress, const int16_t& stop);

// ---- Search.

// The four filters in box order: colour number, product name, material, extra text.
using LibraryFilters = std::array<std::string, 4>;

struct LibrarySearchRequest {
    int16_t library = 2;
    bool byDifference = true;  // a target is present; otherwise a listing by the filters
    float L = 0, a = 0, b = 0;  // the target's CIELAB
    float limit = 6;            // a hit's difference may reach it
    LibraryFilters filters;     // trimmed; an empty one takes no part
    // The search's target kept for the next showing, as records 1.. of settings file
    // `keptTargetFile` (none when empty): written with the result list as one change, never
    // this search's list beside the last search's target.
    std::vector<platform::FixedText<20>> keptTarget{};
    int16_t keptTargetFile = 0;
};

struct LibrarySearchProgress {
    int32_t entry = 0;  // the entry examined last
    int32_t hits = 0;
};
using LibrarySearchCallback = std::function<void(const LibrarySearchProgress&)>;

struct LibrarySearchResult {
    int32_t hits = 0;     // packed into records 1..hits; record 10000 holds it
    bool stopped = false;
    bool full = false;    // a hit found no free slot
    bool ok = true;       // false when the result list could not be written
};

// Searches the index of `request.library` into its result list (records 1..10000 cleared,
// the hits packed in order of slot, record 10000 := {hits, 0}). A job marked "1" and an entry
// whose job can no longer be read are never hits.
LibrarySearchResult searchColourLibrary(const LibrarySearchRequest& request, const LibrarySearchCallback& progress,
                                        const int16_t& stop);
LibrarySearchResult searchColourLibraryByCalls(const LibrarySearchRequest& request,
                                               const LibrarySearchCallback& progress, const int16_t& stop);

// Entries examined between two progress reports of the search.
inline constexpr int32_t LibrarySearchPumpEvery = 512;

// The CMC(2:1) difference of the target (standard) and an entry (sample).
float libraryDifference(float L1, float a1, float b1, const ColourLibraryRecord& entry);

// Reads the job of an index entry into `job` through the archive routine (`ArchiveBook` :=
// the entry's book, left so). False, with a blank job, when the entry names no readable job:
// a book outside A-L, a month file gone, or a record past its end.
bool readLibraryJob(const ColourLibraryRecord& entry, JobRecord& job);

}  // namespace tinctor::engine
