#pragma once
// The scratch table of the code-set ranking, C:\C25C.dat: 3500 slots of 6-byte ResultPair
// records (the record number of a ranked code set, 0 or less for an empty slot, then its shape
// difference as a single). After a ranking, records 1 to the ranked count hold the ranking in
// order; the records after them are stale and never read.
#include <cstdint>
#include <filesystem>

#include "engine/records/list_records.h"

namespace tinctor::engine {

inline constexpr int32_t SearchScratchSlots = 3500;

enum SearchScratchMode : int16_t {
    ScratchRead = 1,    // slot `record` into SearchScratchBuffer (past the end: empty)
    ScratchWrite = 2,   // SearchScratchBuffer to slot `record` (1..3500)
    ScratchDelete = 3,  // delete the file
    ScratchClear = 5,   // an empty record in each of the 3500 slots
};

// The record buffer of the scratch table, shared by the access routine and the ranking.
ResultPairRecord& SearchScratchBuffer();

std::filesystem::path searchScratchPath();

// Opens the table, does one action and closes it; other modes only open and close. A read of a
// slot below 1 leaves the buffer as it was. Returns false when the file could not be opened, or
// a write was refused (a slot outside 1..3500) or failed.
bool AccessSearchScratchRecord(int16_t mode, int16_t record);

}  // namespace tinctor::engine
