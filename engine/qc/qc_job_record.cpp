/*
 * Keeps job records in one fixed-length binary file and converts between reflectance percentages
 * and unit K/S. AccessQcJobRecord resolves the path on each call and passes the module's single
 * shared buffer to the count, read or write helper, so a caller fills that buffer before a write
 * and takes the result from it after a read. ListQcJobRecords goes round the buffer and decodes
 * only names. Each operation opens the file afresh, ignores a torn tail when counting, and removes
 * a file found without a byte once its own handle is gone.
 */
#include "engine/qc/qc_job_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace fs = std::filesystem;
using platform::RecordFile;

namespace {

constexpr std::size_t JobNameAt = 0, JobNameWidth = 40;
constexpr std::size_t TextAt = 40, TextWidth = 20;
constexpr std::size_t JobCodeAt = 140, JobCodeWidth = 20;
// The nine codes of 20 bytes that fit from 140 end here; 36 bytes, room for nine 4-byte singles,
// follow, and as many again from DyedAt.
constexpr std::size_t RecipeAt = 320;
constexpr std::size_t DyedAt = 356;
constexpr std::size_t UnusedAt = 392;
constexpr std::size_t GridAt = 394;
constexpr std::size_t StampAt = 1076, StampWidth = 12;
constexpr std::size_t JobSpareAt = 1088, JobSpareWidth = 80;
// Both asserts tie the offsets together: a changed grid size or record length stops the build
// instead of shifting the fields of files already on disk.
static_assert(GridAt + 2 * GridElements == StampAt);
static_assert(JobSpareAt + JobSpareWidth == QcJobRecord::Size);

std::vector<uint8_t> blankJobImage() { return codec::blankImage<QcJobRecord>(); }

// Whole records of a file length: a torn tail is no record.
int32_t wholeJobRecords(int64_t length) {
    // With records of 1168 bytes, a length of 2836 gives 2; the 500 bytes left over are not
    // counted.
    const int64_t n = length / static_cast<int64_t>(QcJobRecord::Size);
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// A file without a byte (left by a first write that failed, or made outside) is removed.
void removeJobFileWhenEmpty(const fs::path& path, bool empty) {
    if (empty) RecordFile::remove(path);
}

bool countJobRecords(const fs::path& path, int32_t& record) {
    record = 0;
    bool empty = false;
    {
        RecordFile file(path, blankJobImage(), RecordFile::Open::ReadOnly);
        // A missing file is a success with 0 records; one that is there but cannot be opened, or
        // an empty path, is a failure.
        if (!file.ok()) return !path.empty() && !RecordFile::exists(path);
        record = wholeJobRecords(file.byteLength());
        empty = file.byteLength() == 0;
    }
    removeJobFileWhenEmpty(path, empty);
    return true;
}

bool readJobRecord(const fs::path& path, int32_t record, QcJobRecord& buffer) {
    if (record < 1) return true;  // nothing asked, the buffer keeps what it held
    std::vector<uint8_t> image = blankJobImage();
    bool empty = false;
    {
        RecordFile file(path, blankJobImage(), RecordFile::Open::ReadOnly);
        if (file.ok()) {
            file.read(record, image);  // past the end or torn: the blank record
            empty = file.byteLength() == 0;
        }
        // Decoded even when the open failed, so the buffer then holds a blank record and never the
        // one read before.
        buffer = QcJobRecord::decode(image);
        if (!file.ok()) return !path.empty() && !RecordFile::exists(path);
    }
    removeJobFileWhenEmpty(path, empty);
    return true;
}

// Record 0 means append: the buffer gets a fresh stamp and `record` receives the new number, but
// only after a successful write. A positive number writes that record with the stamp the buffer
// already carries.
bool writeJobRecord(const fs::path& path, int32_t& record, QcJobRecord& buffer) {
    if (path.empty() || record < 0) return false;
    bool ok = false;
    bool empty = false;
    int32_t target = record;
    {
        // Never creates the QC folder: without it the write fails and nothing appears.
        RecordFile file(path, blankJobImage());
        if (!file.ok()) return false;
        const int64_t before = file.byteLength();
        const int32_t whole = wholeJobRecords(before);
        if (target == 0) {
            // The append goes after the last whole record, so a torn tail is overwritten: 2836
            // bytes give target 3. A full count gives 0, which the check before the write refuses.
            target = whole == INT32_MAX ? 0 : whole + 1;
            buffer.Stamp = platform::stamp12(platform::clock().now());
        }
        std::vector<uint8_t> image(QcJobRecord::Size);
        buffer.encode(image);
        ok = target >= 1 && file.write(target, image);
        if (!ok && file.byteLength() != before) {
            // A write cut off (a full disk) leaves the file as it was: its whole records, and
            // a torn tail that was there before is not kept either.
            file.truncate(whole);
        }
        empty = !ok && file.byteLength() == 0;
    }
    removeJobFileWhenEmpty(path, empty);
    if (ok) record = target;
    return ok;
}

}  // namespace

void QcJobRecord::encode(platform::Bytes out) const {
    // Blanks come first, so bytes that no field sets are spaces; `out` must hold at least Size
    // bytes.
    std::fill(out.begin(), out.begin() + static_cast<long>(Size), uint8_t{' '});
    platform::putText(out, JobNameAt, JobNameWidth, Name);
    codec::putTexts(out, TextAt, TextWidth, TextLines);
    codec::putTexts(out, JobCodeAt, JobCodeWidth, DyeCodes);
    codec::putSingles(out, RecipeAt, RecipeColumn);
    codec::putSingles(out, DyedAt, DyedAmounts);
    platform::putI16(out, UnusedAt, 0);
    codec::putInt16s(out, GridAt, Grid);
    platform::putText(out, StampAt, StampWidth, Stamp);
    std::fill(out.begin() + static_cast<long>(JobSpareAt), out.begin() + static_cast<long>(JobSpareAt + JobSpareWidth), uint8_t{0});
}

// The unused word and the spare bytes are not read, so reading a record and writing it back sets
// both to zero.
QcJobRecord QcJobRecord::decode(platform::ConstBytes in) {
    QcJobRecord r;
    r.Name = codec::getCleanText(in, JobNameAt, JobNameWidth);
    codec::getTexts(in, TextAt, TextWidth, r.TextLines);
    codec::getTexts(in, JobCodeAt, JobCodeWidth, r.DyeCodes);
    codec::getSingles(in, RecipeAt, r.RecipeColumn);
    codec::getSingles(in, DyedAt, r.DyedAmounts);
    codec::getInt16s(in, GridAt, r.Grid);
    r.Stamp = codec::getCleanText(in, StampAt, StampWidth);
    return r;
}

QcJobFile& qcJobFile() {
    static QcJobFile state;
    return state;
}

// Resolved directly, without the journal recovery that the paths of qc_files.cpp run first.
fs::path qcJobRecordPath() { return platform::hostPath(shared().DataRoot + "\\QC\\RRRRR.dat"); }

bool AccessQcJobRecord(int16_t mode, int32_t& record) {
    const fs::path path = qcJobRecordPath();
    QcJobRecord& buffer = qcJobFile().QcJobBuffer;
    switch (mode) {
        case CountRecords:
            return countJobRecords(path, record);
        case ReadRecord:
            return readJobRecord(path, record, buffer);
        case WriteRecord:
            return writeJobRecord(path, record, buffer);
        case DeleteFile:
            RecordFile::remove(path);
            // Success means the file is gone afterwards, so deleting a missing one succeeds too.
            return !path.empty() && !RecordFile::exists(path);
        default:
            return false;
    }
}

// Picks the highest record of a page; 0 asks for the newest. The cap by `count` must come last, as
// it overrides the raise to a full page: with 7 records and a longer page, any start gives 7, and
// an empty file gives 0.
int32_t qcJobListStart(int64_t start, int32_t count) {
    if (start == 0) start = count;
    if (start < QcJobListCells) start = QcJobListCells;
    if (start >= count) start = count;
    return static_cast<int32_t>(start);
}

QcJobListPage ListQcJobRecords(int64_t start) {
    QcJobListPage page;
    const fs::path path = qcJobRecordPath();
    bool empty = false;
    {
        RecordFile file(path, blankJobImage(), RecordFile::Open::ReadOnly);
        if (!file.ok()) return page;
        page.count = wholeJobRecords(file.byteLength());
        empty = file.byteLength() == 0;
        const int32_t top = qcJobListStart(start, page.count);
        // The page's records in one read: the lowest first.
        const int32_t first = std::max(1, top - QcJobListCells + 1);
        // If a page had 20 cells, top 50 would give first 31 and n 20; top 0 reads nothing.
        const int32_t n = top >= 1 ? top - first + 1 : 0;
        std::vector<uint8_t> run(static_cast<std::size_t>(n) * QcJobRecord::Size);
        if (n > 0) file.readRun(first, run);
        for (int32_t i = 0; i < n; ++i) {
            // Cells run from the newest down while the run is stored upwards, so cell 0 takes the
            // last record read.
            const int32_t r = top - i;
            const auto at = static_cast<std::size_t>(r - first) * QcJobRecord::Size;
            page.cells[static_cast<std::size_t>(i)].record = r;
            page.cells[static_cast<std::size_t>(i)].name =
                codec::getCleanText(platform::ConstBytes(run).subspan(at, QcJobRecord::Size), JobNameAt, JobNameWidth);
        }
    }
    removeJobFileWhenEmpty(path, empty);
    return page;
}

// The grid holds hundredths of a percent: 45.678 is stored as 4568. Negative and non-finite input
// gives 0, and 400 is held at 32767, where the plain cast would overflow.
int16_t storedGridValue(double percent) {
    if (!std::isfinite(percent)) return 0;
    const double v = std::nearbyint(percent * 100.0);
    if (!(v > 0)) return 0;
    return v >= 32767.0 ? int16_t{32767} : static_cast<int16_t>(v);
}

// Inverse of unitKsOfReflectance within its range: 0.25 gives 100 / (1.25 + 0.75) = 50.
double reflectanceOfUnitKs(double ks) {
    if (!std::isfinite(ks)) return 0;
    if (ks <= 0) return 100;
    // 100 (1 + u - sqrt(u^2 + 2u)), written as its reciprocal twin so that no digits cancel.
    return 100.0 / (1.0 + ks + std::sqrt(ks * ks + 2.0 * ks));
}

// Kubelka-Munk K/S, (1 - r)^2 / 2r: 50 % gives 0.5 * (0.5 / 1.0) = 0.25. Zero or negative input
// gives 0, the same as 100 %, whereas the smallest positive input is raised to 0.01 % and gives
// about 4999.
double unitKsOfReflectance(double percent) {
    if (!std::isfinite(percent) || percent <= 0) return 0;
    // Below the grid's step of 0.01 % a typed "1e-99" would give a K/S beyond single precision.
    const double r = std::fmax(percent, 0.01) / 100.0;
    const double d = 1.0 - r;
    return d * (d / (2.0 * r));  // never squares a large value
}

}  // namespace tinctor::engine
