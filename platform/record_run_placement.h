#pragma once
// Where a run of whole records lands in a record file, the one rule of a direct write and of a
// write staged through a journal: from record `first` on in a file of `byteLength` bytes, after
// the blank records that fill a gap beyond the file's last whole record (a partial tail is
// overwritten by them).
#include <cstdint>

namespace tinctor::platform {

struct RecordRunPlacement {
    int64_t gapStart = 0;    // where the gap's blank records begin
    int64_t gapRecords = 0;  // how many blank records fill the gap (0: none)
    int64_t runAt = 0;       // where the run itself is written
};

inline RecordRunPlacement placeRecordRun(int64_t byteLength, int32_t first, int64_t recordSize) {
    const int64_t offset = static_cast<int64_t>(first - 1) * recordSize;
    const int64_t wholeEnd = byteLength / recordSize * recordSize;
    if (offset == 0 || offset <= wholeEnd) return {offset, 0, offset};  // no gap can lie before record 1
    return {wholeEnd, (offset - wholeEnd) / recordSize, offset};
}

}  // namespace tinctor::platform
