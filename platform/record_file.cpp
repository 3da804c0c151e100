#include "platform/record_file.h"
#include "platform/gathered_write.h"
#include "platform/record_run_placement.h"
#include "platform/record_write_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

namespace tinctor::platform {

int32_t recordCountOf(int64_t length, std::size_t recordLength) {
    if (length <= 0 || recordLength == 0) return 0;
    double count = std::nearbyint(static_cast<double>(length) / static_cast<double>(recordLength));
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

std::vector<uint8_t> blankText(std::size_t length) { return std::vector<uint8_t>(length, ' '); }

namespace {

// Size of the block of blank records that a long run of blanks is written from.
constexpr std::size_t BlankBlockBytes = 16384;

// Fills `out` (whole records) with copies of `blank`: the first copy, then doubling copies,
// so that a run of thousands of records costs a few block copies.
void fillBlanks(const std::vector<uint8_t>& blank, uint8_t* out, std::size_t bytes) {
    if (bytes == 0 || blank.empty()) return;
    const std::size_t first = std::min(bytes, blank.size());
    std::copy_n(blank.begin(), first, out);
    for (std::size_t filled = first; filled < bytes;) {
        const std::size_t step = std::min(filled, bytes - filled);
        std::copy_n(out, step, out + filled);
        filled += step;
    }
}

bool writeAll(int fd, ConstBytes bytes, int64_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<int64_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Blank records of zero bytes from `offset` (the end of the whole records, at most a torn
// record before the file's end) to `end`: the torn bytes are zeroed and the file is lengthened,
// which reads as zeros, without writing the zeros (the level files' tens of thousands of
// blank records are pre-sized at every first open).
bool zeroRecordsTo(int fd, int64_t offset, int64_t end) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (st.st_size > offset) {
        const std::vector<uint8_t> zeros(static_cast<std::size_t>(std::min<int64_t>(st.st_size, end) - offset), 0);
        if (!writeAll(fd, zeros, offset)) return false;
    }
    return st.st_size >= end || ::ftruncate(fd, static_cast<off_t>(end)) == 0;
}

// Writes `blankRecords` copies of `blank` at `offset`, then `records`, in one gathered write.
bool writeAfterBlanks(int fd, const std::vector<uint8_t>& blank, int64_t offset, std::size_t blankRecords,
                      ConstBytes records) {
    if (blankRecords > 0 && std::all_of(blank.begin(), blank.end(), [](uint8_t b) { return b == 0; })) {
        const int64_t end = offset + static_cast<int64_t>(blankRecords * blank.size());
        return zeroRecordsTo(fd, offset, end) && writeAll(fd, records, end);
    }
    // The blanks come from one small block of blank records named many times in one gathered
    // write, so that a gap of thousands of records is neither built nor copied here.
    const std::size_t L = blank.size();
    const std::size_t blockRecords = std::clamp<std::size_t>(BlankBlockBytes / L, 1, std::max<std::size_t>(blankRecords, 1));
    // The block is kept for the next gap of the same blank (the same files are pre-sized again
    // and again), and built anew for another blank.
    thread_local std::vector<uint8_t> keptBlank, block;
    if (keptBlank != blank) {
        keptBlank = blank;
        block.assign(std::max<std::size_t>(BlankBlockBytes / L, 1) * L, 0);
        fillBlanks(blank, block.data(), block.size());
    }
    std::vector<iovec> parts;
    for (std::size_t left = blankRecords; left > 0;) {
        const std::size_t n = std::min(left, blockRecords);
        parts.push_back({block.data(), n * L});
        left -= n;
    }
    if (!records.empty()) parts.push_back({const_cast<uint8_t*>(records.data()), records.size()});
    return writeGathered(fd, parts, offset);
}

}  // namespace

bool writeGathered(int fd, std::vector<iovec>& parts, int64_t offset) {
    std::size_t next = 0;
    int64_t at = offset;
    while (next < parts.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(parts.size() - next, IOV_MAX));
        const ssize_t put = ::pwritev(fd, parts.data() + next, count, at);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        // Past the parts written whole; a part written in part goes on from where it stopped.
        auto done = static_cast<std::size_t>(put);
        while (done > 0 && next < parts.size()) {
            if (done >= parts[next].iov_len) {
                done -= parts[next].iov_len;
                ++next;
            } else {
                parts[next].iov_base = static_cast<uint8_t*>(parts[next].iov_base) + done;
                parts[next].iov_len -= done;
                done = 0;
            }
        }
    }
    return true;
}

RecordFile::RecordFile(const std::filesystem::path& path, std::vector<uint8_t> blank, Open how)
    : readOnly_(how == Open::ReadOnly), blank_(std::move(blank)) {
    if (path.empty() || blank_.empty()) return;
    int flags = O_CLOEXEC;
    switch (how) {
        case Open::CreateIfMissing: flags |= O_RDWR | O_CREAT; break;
        case Open::ExistingOnly: flags |= O_RDWR; break;
        case Open::ReadOnly: flags |= O_RDONLY; break;
    }
    fd_ = ::open(path.c_str(), flags, 0644);
    // A folder opens read-only; it is not a record file. The same look gives the length.
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0) {
        lookAtOpen_ = st;
        lengthAtOpen_ = st.st_size;
    }
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), readOnly_(other.readOnly_), lookAtOpen_(other.lookAtOpen_), lengthAtOpen_(other.lengthAtOpen_),
      blank_(std::move(other.blank_)) {
    other.fd_ = -1;
    other.lengthAtOpen_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this == &other) return *this;
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    readOnly_ = other.readOnly_;
    lookAtOpen_ = other.lookAtOpen_;
    lengthAtOpen_ = std::exchange(other.lengthAtOpen_, -1);
    blank_ = std::move(other.blank_);
    return *this;
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t RecordFile::byteLength() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

int32_t RecordFile::count() const { return recordCountOf(byteLength(), blank_.size()); }

int64_t RecordFile::lengthSinceOpen() const {
    if (fd_ < 0) return 0;
    return lengthAtOpen_ >= 0 ? lengthAtOpen_ : byteLength();
}

bool RecordFile::read(int32_t n, Bytes out) const {
    const std::size_t L = blank_.size();
    std::copy(blank_.begin(), blank_.end(), out.begin());
    if (fd_ < 0 || n < 1) return false;
    const int64_t offset = static_cast<int64_t>(n - 1) * static_cast<int64_t>(L);
    // A record past the end or cut short comes back short from the reads: no look at the
    // length first.
    std::size_t done = 0;
    while (done < L) {
        ssize_t got = ::pread(fd_, out.data() + done, L - done, offset + static_cast<int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            std::copy(blank_.begin(), blank_.end(), out.begin());
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

int32_t RecordFile::readRun(int32_t first, Bytes out) const {
    const std::size_t L = blank_.size();
    const std::size_t k = out.size() / L;
    if (k == 0) return 0;
    if (fd_ < 0) {
        fillBlanks(blank_, out.data(), k * L);
        return 0;
    }
    // The records from 1 on are read; the reads stop at the end of the file. Those below 1
    // are blank, and so is every one that does not arrive whole (filled after the read).
    const int64_t from = std::max<int64_t>(first, 1);
    const int64_t to = static_cast<int64_t>(first) + static_cast<int64_t>(k) - 1;
    const std::size_t below = static_cast<std::size_t>(std::min<int64_t>(from - first, static_cast<int64_t>(k)));
    fillBlanks(blank_, out.data(), below * L);
    if (from > to) return 0;
    uint8_t* at = out.data() + below * L;
    const std::size_t length = static_cast<std::size_t>(to - from + 1) * L;
    const int64_t offset = (from - 1) * static_cast<int64_t>(L);
    std::size_t done = 0;
    while (done < length) {
        ssize_t got = ::pread(fd_, at + done, length - done, offset + static_cast<int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    // A record that did not arrive whole is blank again.
    const std::size_t wholeDone = done / L;
    fillBlanks(blank_, at + wholeDone * L, length - wholeDone * L);
    return static_cast<int32_t>(wholeDone);
}

bool RecordFile::writeAt(int64_t offset, ConstBytes bytes) {
    lengthAtOpen_ = -1;
    return writeAll(fd_, bytes, offset);
}

bool RecordFile::write(int32_t n, ConstBytes record, int32_t maxRecord) {
    if (record.size() != blank_.size()) return false;
    return writeRun(n, record, maxRecord);
}

bool RecordFile::writeRun(int32_t first, ConstBytes records, int32_t maxRecord) {
    const std::size_t L = blank_.size();
    if (fd_ < 0 || readOnly_ || first < 1 || records.empty() || records.size() % L != 0) return false;
    const int64_t last = static_cast<int64_t>(first) + static_cast<int64_t>(records.size() / L) - 1;
    if (last > maxRecord || !noteRecordWriteStep()) return false;
    // byteLength() is asked only past record 1, as before: record 1 is written with no look.
    const RecordRunPlacement at = first == 1 ? RecordRunPlacement{} : placeRecordRun(byteLength(), first, static_cast<int64_t>(L));
    if (at.gapRecords == 0) return writeAt(at.runAt, records);
    lengthAtOpen_ = -1;
    return writeAfterBlanks(fd_, blank_, at.gapStart, static_cast<std::size_t>(at.gapRecords), records);
}

int32_t RecordFile::presize(int32_t n) {
    const int64_t length = lengthSinceOpen();
    if (fd_ < 0 || readOnly_ || length != 0 || n <= 0) return recordCountOf(length, blank_.size());
    // Blank records into a file that holds none read as the file missing: a step for the kill
    // tests, but no record written.
    if (!noteRecordWriteStep(RecordStep::Blanks)) return 0;
    lengthAtOpen_ = -1;
    writeAfterBlanks(fd_, blank_, 0, static_cast<std::size_t>(n), {});
    return count();
}

bool RecordFile::extendWithBlanks(int32_t n) {
    if (fd_ < 0 || readOnly_ || n <= 0) return false;
    const int64_t L = static_cast<int64_t>(blank_.size());
    const int64_t wholeRecords = byteLength() / L;
    if (wholeRecords >= n) return true;
    if (!noteRecordWriteStep(RecordStep::Blanks)) return false;
    lengthAtOpen_ = -1;
    return writeAfterBlanks(fd_, blank_, wholeRecords * L, static_cast<std::size_t>(n - wholeRecords), {});
}

bool RecordFile::truncate(int32_t n) {
    if (fd_ < 0 || readOnly_ || n < 0 || !noteRecordWriteStep()) return false;
    lengthAtOpen_ = -1;
    return ::ftruncate(fd_, static_cast<off_t>(n) * static_cast<off_t>(blank_.size())) == 0;
}

bool RecordFile::remove(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // A file that holds no record reads as missing: its removal changes no record.
    const bool holdsRecords = std::filesystem::file_size(path, ec) > 0 || ec;
    return noteRecordWriteStep(holdsRecords ? RecordStep::Records : RecordStep::Blanks) && std::filesystem::remove(path, ec);
}

bool RecordFile::exists(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace tinctor::platform
