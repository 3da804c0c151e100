#pragma once
// The one fixed-record random-access file of the system. Record r occupies bytes
// (r - 1) * L .. r * L - 1; there is no header. A read past the end, or of a partial last
// record, yields the file type's blank record and leaves the file alone. A write is one
// positioned write of whole records; a gap before it is filled with blank records.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/le_codec.h"

namespace tinctor::platform {

class RecordFile {
public:
    enum class Open { CreateIfMissing, ExistingOnly, ReadOnly };

    // `blank` is the image of a blank record of this type (its size is the record length).
    RecordFile(const std::filesystem::path& path, std::vector<uint8_t> blank,
               Open how = Open::CreateIfMissing);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // The open file passes to the new object; the old one is left closed.
    RecordFile(RecordFile&& other) noexcept;
    // The file open here is closed first.
    RecordFile& operator=(RecordFile&& other) noexcept;

    bool ok() const { return fd_ >= 0; }
    // The open descriptor (-1 when not open), for a look at the open file (fstat) without a
    // second path lookup.
    int descriptor() const { return fd_; }
    std::size_t recordLength() const { return blank_.size(); }
    const std::vector<uint8_t>& blankRecord() const { return blank_; }

    // Length in bytes, and the record count: length / L rounded halves to even. Each is a
    // fresh look at the open file.
    int64_t byteLength() const;
    int32_t count() const;

    // The length the open's own look found (the look that refuses a folder), as long as
    // nothing has been written through this file since; after a write, a fresh look. For the
    // routines that open, act and close in one call: what a second look right after the open
    // would find, without that look. A file kept open while others may write asks
    // byteLength().
    int64_t lengthSinceOpen() const;
    // The open's own look (fstat) while nothing has been written through this file since,
    // else null: a file's identity for a routine that opens, acts and closes in one call.
    const struct stat* lookSinceOpen() const { return fd_ >= 0 && lengthAtOpen_ >= 0 ? &lookAtOpen_ : nullptr; }

    // Reads record n into `out` (recordLength bytes). Returns false and gives the blank
    // record when n < 1, n is past the end, the record is partial or the file is not open.
    bool read(int32_t n, Bytes out) const;

    // Reads records first..first + k - 1 (k = out.size() / recordLength) in one positioned read,
    // for a scan of many records: each one past the end, partial or below 1 gives the blank
    // record. Returns the number of whole records read.
    int32_t readRun(int32_t first, Bytes out) const;

    // Writes record n. Refused (false, nothing written) when n < 1, n > maxRecord, the
    // file is read-only or not open, or the write fails.
    bool write(int32_t n, ConstBytes record, int32_t maxRecord = INT32_MAX);

    // Writes records first..first + k - 1 (k = records.size() / recordLength) in one positioned
    // write, a gap before them filled with blank records. Refused as write() is, and when the
    // last record would pass maxRecord or the bytes are not whole records.
    bool writeRun(int32_t first, ConstBytes records, int32_t maxRecord = INT32_MAX);

    // Writes records 1..n of blanks when the file holds no record; a file that holds records
    // is left as it is. Returns the count afterwards. For a file just opened: the length is
    // lengthSinceOpen().
    int32_t presize(int32_t n);

    // Brings a file shorter than n records to n with blank records after its last (a torn tail
    // record made whole with blanks); the records it holds stay. A read past the end reads
    // blank, so no record reads otherwise: a step for the kill tests, not a record written.
    // False when the write fails.
    bool extendWithBlanks(int32_t n);

    // Cuts the file to n whole records (used where a routine packs or shortens a list).
    bool truncate(int32_t n);

    static bool remove(const std::filesystem::path& path);
    static bool exists(const std::filesystem::path& path);

private:
    bool writeAt(int64_t offset, ConstBytes bytes);
    int fd_ = -1;
    bool readOnly_ = false;
    // The open's look and the length it found; -1 once anything was written through this file.
    struct stat lookAtOpen_ {};
    int64_t lengthAtOpen_ = -1;
    std::vector<uint8_t> blank_;
};

// Record count of a file length: length / recordLength, halves to even.
int32_t recordCountOf(int64_t length, std::size_t recordLength);

// A record image of `length` blanks.
std::vector<uint8_t> blankText(std::size_t length);

}  // namespace tinctor::platform
