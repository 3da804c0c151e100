#include "engine/qc/qc_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/qc/qc_file_change.h"
#include "engine/records/record_codec.h"
#include "engine/state/search_control.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "platform/record_run_placement.h"

namespace tinctor::engine {

namespace fs = std::filesystem;
using platform::RecordFile;

QcFiles& qcFiles() {
    static QcFiles state;
    return state;
}

namespace {

enum QcMode : int16_t { ClearBuffer = 4, ClearAndWrite = 5, FindByName = 6 };
enum class Removal { EmptyFile, Never };

std::string zeroPadded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// Every look at a file of the folder first completes or removes a change left there half made.
fs::path qcFile(const std::string& name) {
    fs::path path = platform::hostPath(shared().DataRoot + "\\QC\\" + name);
    if (!path.empty()) recoverQcFileChanges(path.parent_path());
    return path;
}

// The scratch list's file under its lower-case name, as the system makes it, without a look at
// the disk: the window reads or writes the list at every page, measurement and clearing, so
// it is opened there directly; only when nothing is there is the path resolved on the disk
// (qcBatchPath(0)), which finds a file named in other letter case.
fs::path scratchListLowerCasePath() { return platform::lowerCaseHostPath(shared().DataRoot + "\\QC\\QC0000.R41"); }

// The scratch list while a ScratchListHold is in force: the file's bytes as the routines of
// list 0 would have left them on disk.
struct HeldScratchList {
    bool active = false;
    fs::path path;
    bool exists = false;
    bool dirty = false;
    std::vector<uint8_t> bytes;
};
HeldScratchList& heldScratch() {
    static HeldScratchList held;
    return held;
}

// Whole records from record `first` on into the held bytes, placed as a direct write places them.
bool writeHeld(int32_t first, platform::ConstBytes images, int32_t maxRecord) {
    constexpr auto L = static_cast<int64_t>(QcBatchRecord::Size);
    HeldScratchList& held = heldScratch();
    const int64_t last = static_cast<int64_t>(first) + static_cast<int64_t>(images.size()) / L - 1;
    if (first < 1 || images.empty() || last > maxRecord) return false;
    const platform::RecordRunPlacement at = platform::placeRecordRun(static_cast<int64_t>(held.bytes.size()), first, L);
    const auto end = static_cast<std::size_t>(at.runAt) + images.size();
    if (held.bytes.size() < end) held.bytes.resize(end);
    const std::vector<uint8_t> blank = codec::blankImage<QcBatchRecord>();
    for (int64_t g = 0; g < at.gapRecords; ++g)
        std::copy(blank.begin(), blank.end(), held.bytes.begin() + static_cast<long>(at.gapStart + g * L));
    std::copy(images.begin(), images.end(), held.bytes.begin() + static_cast<long>(at.runAt));
    held.exists = held.dirty = true;
    return true;
}

// Record `record` of the held list as a read of the file gives it (blank past the end or partial).
std::array<uint8_t, QcBatchRecord::Size> heldImage(int32_t record) {
    constexpr std::size_t L = QcBatchRecord::Size;
    const HeldScratchList& held = heldScratch();
    std::array<uint8_t, L> image{};
    const std::vector<uint8_t> blank = codec::blankImage<QcBatchRecord>();
    std::copy(blank.begin(), blank.end(), image.begin());
    const auto at = static_cast<std::size_t>(record - 1) * L;
    if (record >= 1 && at + L <= held.bytes.size()) std::copy_n(held.bytes.begin() + static_cast<long>(at), L, image.begin());
    return image;
}

// The held list written in one positioned write of its slots; the hold ends.
bool releaseHeldScratch() {
    HeldScratchList& held = heldScratch();
    if (!held.active) return true;
    held.active = false;
    if (!held.dirty) return true;
    constexpr std::size_t L = QcBatchRecord::Size;
    RecordFile file(held.path, codec::blankImage<QcBatchRecord>());
    // Only records 1-448 are ever written: what lies past them is as on disk.
    const std::size_t whole = std::min(held.bytes.size() / L, static_cast<std::size_t>(ScratchListSlots)) * L;
    return file.ok() && file.writeRun(1, platform::ConstBytes(held.bytes.data(), whole), ScratchListSlots);
}

std::string yearName(int16_t list, const char* extension) {
    if (list < 0) return {};
    return "QC" + zeroPadded(list, 4) + extension;
}

fs::path yearFile(int16_t list, const char* extension) {
    const std::string name = yearName(list, extension);
    return name.empty() ? fs::path{} : qcFile(name);
}

bool isCalendarDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// A file that could not be opened for reading: a missing one is an empty year (no failure);
// anything else failed.
bool missingIsFine(const fs::path& path) { return !path.empty() && !RecordFile::exists(path); }

// Removes a file that holds no byte, left by an interrupted first write or made outside; a
// file with bytes is never removed by a look at it.
void removeWhenEmpty(const fs::path& path, bool empty, Removal removal) {
    if (empty && removal == Removal::EmptyFile) RecordFile::remove(path);
}

template <class Record>
bool countRecords(const fs::path& path, int32_t& record, Removal removal) {
    record = 0;
    bool empty = false;
    {
        RecordFile file(path, codec::blankImage<Record>(), RecordFile::Open::ReadOnly);
        if (!file.ok()) return missingIsFine(path);
        const int64_t length = file.byteLength();
        record = platform::recordCountOf(length, Record::Size);
        empty = length == 0;
    }
    removeWhenEmpty(path, empty, removal);
    return true;
}

template <class Record>
bool readRecord(const fs::path& path, int32_t record, Record& buffer, Removal removal) {
    if (record < 1) return true;  // nothing asked, the buffer keeps what it held
    bool empty = false;
    {
        RecordFile file(path, codec::blankImage<Record>(), RecordFile::Open::ReadOnly);
        if (!file.ok()) {
            buffer = Record{};
            return missingIsFine(path);
        }
        std::array<uint8_t, Record::Size> image{};
        const bool whole = file.read(record, image);
        buffer = Record::decode(image);
        empty = !whole && file.byteLength() == 0;
    }
    removeWhenEmpty(path, empty, removal);
    return true;
}

// Writes `images` (whole records) from record `first` on in one positioned write. The bounds
// are checked before the file is opened, so that a refused write creates nothing.
template <class Record>
bool writeRecords(const fs::path& path, int32_t first, platform::ConstBytes images, int32_t maxRecord) {
    const int64_t last = static_cast<int64_t>(first) + static_cast<int64_t>(images.size() / Record::Size) - 1;
    if (path.empty() || first < 1 || images.empty() || last > maxRecord) return false;
    bool ok = false;
    bool empty = false;
    {
        RecordFile file(path, codec::blankImage<Record>());
        if (!file.ok()) return false;
        ok = file.writeRun(first, images, maxRecord);
        empty = !ok && file.byteLength() == 0;
    }
    // A write that failed into a file it had just made leaves no empty file behind.
    if (empty) RecordFile::remove(path);
    return ok;
}

template <class Record>
bool writeRecord(const fs::path& path, int32_t record, const Record& buffer, int32_t maxRecord) {
    std::array<uint8_t, Record::Size> image{};
    buffer.encode(image);
    return writeRecords<Record>(path, record, image, maxRecord);
}

bool deleteFile(const fs::path& path) {
    RecordFile::remove(path);
    return !path.empty() && !RecordFile::exists(path);
}

// Latin capitals to small letters; every other character, a double-byte one included, stays.
std::string lowerLatin(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string nameKey(platform::ConstBytes nameBytes) { return lowerLatin(platform::getText(nameBytes, 0, nameBytes.size())); }

// The find by name, newest record first. The records are read a run of QcFindPumpInterval at a
// time, and pending events are let through after each full run.
bool findStandardByName(const fs::path& path, int32_t& record, QcFiles& q) {
    // A blank name finds nothing: it would find a standard deleted in place.
    const std::string key = lowerLatin(platform::trimmed(q.QcSearchName));
    constexpr std::size_t L = QcStandardRecord::Size;
    bool empty = false;
    {
        RecordFile file(path, codec::blankImage<QcStandardRecord>(), RecordFile::Open::ReadOnly);
        if (!file.ok()) return missingIsFine(path);
        empty = file.byteLength() == 0;
        const int32_t count = key.empty() ? 0 : file.count();
        std::vector<uint8_t> run(static_cast<std::size_t>(std::min(count, QcFindPumpInterval)) * L);
        for (int32_t last = count; last >= 1;) {
            const int32_t first = std::max(1, last - QcFindPumpInterval + 1);
            const auto records = static_cast<std::size_t>(last - first + 1);
            file.readRun(first, platform::Bytes(run.data(), records * L));
            for (int32_t r = last; r >= first; --r) {
                const auto image = platform::ConstBytes(run).subspan(static_cast<std::size_t>(r - first) * L, L);
                if (nameKey(image.first(30)) == key) {
                    q.QcStandardBuffer = QcStandardRecord::decode(image);
                    record = r;
                    return true;
                }
            }
            last = first - 1;
            if (records == static_cast<std::size_t>(QcFindPumpInterval) && searchControl().PumpEvents)
                searchControl().PumpEvents();
        }
    }
    removeWhenEmpty(path, empty, Removal::EmptyFile);
    return true;
}

// The bytes of 448 records, kept from one call to the next (a pass of the window reads or
// writes the whole list many times).
std::vector<uint8_t>& listImages() {
    thread_local std::vector<uint8_t> images(static_cast<std::size_t>(ScratchListSlots) * QcBatchRecord::Size);
    return images;
}

// 448 copies of the cleared record, made again only when the cleared record changes (its
// date and spare stay from the buffer).
const std::vector<uint8_t>& clearedListImages(const QcBatchRecord& cleared) {
    constexpr std::size_t L = QcBatchRecord::Size;
    thread_local std::vector<uint8_t> images;
    std::array<uint8_t, L> one{};
    cleared.encode(one);
    if (images.size() != static_cast<std::size_t>(ScratchListSlots) * L || !std::equal(one.begin(), one.end(), images.begin())) {
        images.resize(static_cast<std::size_t>(ScratchListSlots) * L);
        for (std::size_t at = 0; at < images.size(); at += L) std::copy(one.begin(), one.end(), images.begin() + static_cast<long>(at));
    }
    return images;
}

// Writes the 448 records of `images` as records 1-448 of the list file that exists under its
// lower-case name; false (nothing written, nothing made) when it is not there.
bool writeWholeListInPlace(const fs::path& lowered, platform::ConstBytes images, int32_t maxRecord, bool& opened) {
    RecordFile file(lowered, codec::blankImage<QcBatchRecord>(), RecordFile::Open::ExistingOnly);
    opened = file.ok();
    return opened && file.writeRun(1, images, maxRecord);
}

// Mode 4 of the batch routine: the cleared buffer as records 1-448.
bool presizeBatchFile(int16_t list, const QcBatchRecord& cleared, int32_t maxRecord) {
    const std::vector<uint8_t>& images = clearedListImages(cleared);
    if (list == 0) {
        bool opened = false;
        const fs::path lowered = scratchListLowerCasePath();
        if (!lowered.empty() && writeWholeListInPlace(lowered, images, maxRecord, opened)) return true;
        if (opened) return false;  // there, but the write failed
    }
    return writeRecords<QcBatchRecord>(qcBatchPath(list), 1, images, maxRecord);
}

}  // namespace

std::string qcDailyLogName(int16_t year, int16_t month, int16_t day) {
    if (!isCalendarDate(year, month, day)) return {};
    return "QC" + zeroPadded(year, 4).substr(2, 2) + zeroPadded(month, 4) + zeroPadded(day, 4) + ".DAT";
}

std::string qcStandardName(int16_t list) { return yearName(list, ".AAA"); }
std::string qcBatchName(int16_t list) { return yearName(list, ".R41"); }
fs::path qcFolderPath() {
    fs::path folder = platform::hostPath(shared().DataRoot + "\\QC");
    recoverQcFileChanges(folder);
    return folder;
}

std::string qcStandardDrivePath(int16_t list) {
    const std::string name = yearName(list, ".AAA");
    return name.empty() ? std::string{} : shared().DataRoot + "\\QC\\" + name;
}

fs::path qcStandardPath(int16_t list) { return yearFile(list, ".AAA"); }
fs::path qcBatchPath(int16_t list) {
    if (list == 0) releaseHeldScratch();  // a direct look at the list's file sees what was held
    return yearFile(list, ".R41");
}

fs::path qcDailyLogPath(int16_t year, int16_t month, int16_t day) {
    const std::string name = qcDailyLogName(year, month, day);
    return name.empty() ? fs::path{} : qcFile(name);
}

fs::path qcSettingPath() { return qcFile("zqdezq2.dat"); }

bool AccessQcStandard(int16_t mode, int32_t& record, int16_t list) {
    QcFiles& q = qcFiles();
    const fs::path path = qcStandardPath(list);
    const int32_t maxRecord = list == 0 ? HandOffRecord : QcStandardMaxRecord;
    switch (mode) {
        case CountRecords:
            return countRecords<QcStandardRecord>(path, record, Removal::EmptyFile);
        case ReadRecord:
            return readRecord(path, record, q.QcStandardBuffer, Removal::EmptyFile);
        case WriteRecord:
            return writeRecord(path, record, q.QcStandardBuffer, maxRecord);
        case DeleteFile:
            return deleteFile(path);
        case ClearBuffer:
            q.QcStandardBuffer.clear();
            return true;
        case ClearAndWrite:
            q.QcStandardBuffer.clear();
            return writeRecord(path, record, q.QcStandardBuffer, maxRecord);
        case FindByName:
            return findStandardByName(path, record, q);
        default:
            return false;
    }
}

bool AccessQcBatchCurve(int16_t mode, int32_t& record, int16_t list) {
    QcFiles& q = qcFiles();
    const int32_t maxRecord = list == 0 ? ScratchListSlots : QcBatchMaxRecord;
    if (list == 0 && heldScratch().active) {
        HeldScratchList& held = heldScratch();
        switch (mode) {
            case ClearBuffer:
                q.QcBatchBuffer.clear();
                return writeHeld(1, clearedListImages(q.QcBatchBuffer), maxRecord);
            case CountRecords:
                record = platform::recordCountOf(static_cast<int64_t>(held.bytes.size()), QcBatchRecord::Size);
                return true;
            case ReadRecord:
                if (record < 1) return true;
                q.QcBatchBuffer = held.exists ? QcBatchRecord::decode(heldImage(record)) : QcBatchRecord{};
                return true;
            case WriteRecord: {
                std::array<uint8_t, QcBatchRecord::Size> image{};
                q.QcBatchBuffer.encode(image);
                return writeHeld(record, image, maxRecord);
            }
            default:
                releaseHeldScratch();  // anything else on the list's file: the held list lands first
                break;
        }
    }
    if (mode == ClearBuffer) {
        q.QcBatchBuffer.clear();
        return presizeBatchFile(list, q.QcBatchBuffer, maxRecord);
    }
    const fs::path path = qcBatchPath(list);
    switch (mode) {
        case CountRecords:
            return countRecords<QcBatchRecord>(path, record, Removal::EmptyFile);
        case ReadRecord:
            return readRecord(path, record, q.QcBatchBuffer, Removal::EmptyFile);
        case WriteRecord:
            return writeRecord(path, record, q.QcBatchBuffer, maxRecord);
        case DeleteFile:
            return deleteFile(path);
        default:
            return false;
    }
}

bool AccessQcDailyLog(int16_t mode, int32_t& record, int16_t year, int16_t month, int16_t day) {
    QcFiles& q = qcFiles();
    const fs::path path = qcDailyLogPath(year, month, day);
    switch (mode) {
        case CountRecords:
            return countRecords<QcDailyLogRecord>(path, record, Removal::Never);
        case ReadRecord:
            return readRecord(path, record, q.QcDailyLogBuffer, Removal::Never);
        case WriteRecord: {
            // The next record goes after the last whole one: the torn tail of an append that was
            // cut off is replaced, never left as a record of its own.
            if (path.empty()) return false;
            std::array<uint8_t, QcDailyLogRecord::Size> image{};
            q.QcDailyLogBuffer.encode(image);
            int64_t target = 0;
            bool ok = false;
            bool empty = false;
            {
                RecordFile file(path, codec::blankImage<QcDailyLogRecord>());
                if (!file.ok()) return false;
                target = file.byteLength() / static_cast<int64_t>(QcDailyLogRecord::Size) + 1;
                ok = target <= QcDailyLogMaxRecord &&
                     file.write(static_cast<int32_t>(target), image, QcDailyLogMaxRecord);
                empty = !ok && file.byteLength() == 0;
            }
            if (empty) RecordFile::remove(path);  // a failed first append leaves no empty log
            if (ok) record = static_cast<int32_t>(target);
            return ok;
        }
        default:
            return false;
    }
}

bool AccessQcSettingRecord(int16_t mode, int32_t& record) {
    QcFiles& q = qcFiles();
    const fs::path path = qcSettingPath();
    switch (mode) {
        case CountRecords:
            return countRecords<QcSettingRecord>(path, record, Removal::Never);
        case ReadRecord:
            return readRecord(path, record, q.QcSettingBuffer, Removal::Never);
        case WriteRecord:
            return writeRecord(path, record, q.QcSettingBuffer, QcSettingMaxRecord);
        case DeleteFile:
            return deleteFile(path);
        default:
            return false;
    }
}

namespace {

// The list from an open file: one read of the 448 records, each decoded; a record that does
// not arrive whole reads blank, as a mode-1 read past the end. `empty` := the file holds no
// byte.
void readListFrom(const RecordFile& file, ScratchList& slots, bool& empty) {
    constexpr std::size_t L = QcBatchRecord::Size;
    std::vector<uint8_t>& images = listImages();
    const int32_t whole = file.readRun(1, images);
    for (int32_t s = 1; s <= whole; ++s)
        slots[s] = QcBatchRecord::decode(platform::ConstBytes(images).subspan(static_cast<std::size_t>(s - 1) * L, L));
    for (int32_t s = whole + 1; s <= ScratchListSlots; ++s) slots[s] = QcBatchRecord{};
    empty = whole == 0 && file.byteLength() == 0;
}

}  // namespace

const std::vector<uint8_t>& emptiedScratchListImages() {
    QcBatchRecord cleared;
    cleared.clear();
    return clearedListImages(cleared);
}

bool readScratchList(ScratchList& slots) {
    if (const HeldScratchList& held = heldScratch(); held.active) {
        constexpr std::size_t L = QcBatchRecord::Size;
        const auto whole = static_cast<int32_t>(std::min<std::size_t>(held.bytes.size() / L, ScratchListSlots));
        for (int32_t s = 1; s <= ScratchListSlots; ++s)
            slots[s] = s <= whole ? QcBatchRecord::decode(platform::ConstBytes(held.bytes).subspan(static_cast<std::size_t>(s - 1) * L, L))
                                  : QcBatchRecord{};
        return true;
    }
    const fs::path lowered = scratchListLowerCasePath();
    if (!lowered.empty()) {
        bool empty = false;
        {
            RecordFile file(lowered, codec::blankImage<QcBatchRecord>(), RecordFile::Open::ReadOnly);
            if (file.ok()) readListFrom(file, slots, empty);
            else empty = true;  // not there under this name: looked for on the disk below
        }
        if (!empty) return true;
    }
    return readScratchList(qcBatchPath(0), slots);
}

bool readScratchList(const fs::path& path, ScratchList& slots) {
    releaseHeldScratch();  // read from the disk: what was held lands first
    bool ok = true;
    bool empty = false;
    {
        RecordFile file(path, codec::blankImage<QcBatchRecord>(), RecordFile::Open::ReadOnly);
        if (file.ok()) {
            readListFrom(file, slots, empty);
        } else {
            for (int32_t s = 1; s <= ScratchListSlots; ++s) slots[s] = QcBatchRecord{};
            ok = missingIsFine(path);
        }
    }
    removeWhenEmpty(path, empty, Removal::EmptyFile);
    return ok;
}

bool writeScratchSlots(int32_t first, std::span<const QcBatchRecord> slots) {
    if (slots.empty() || first < 1 || static_cast<int64_t>(first) + static_cast<int64_t>(slots.size()) - 1 > ScratchListSlots)
        return false;
    std::vector<uint8_t> images(slots.size() * QcBatchRecord::Size);
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].encode(platform::Bytes(images.data() + i * QcBatchRecord::Size, QcBatchRecord::Size));
    if (heldScratch().active) return writeHeld(first, images, ScratchListSlots);
    return writeRecords<QcBatchRecord>(qcBatchPath(0), first, images, ScratchListSlots);
}

ScratchListHold::ScratchListHold() {
    HeldScratchList& held = heldScratch();
    if (held.active) return;
    const fs::path lowered = scratchListLowerCasePath();
    const fs::path path = !lowered.empty() && RecordFile::exists(lowered) ? lowered : qcBatchPath(0);
    if (path.empty()) return;
    std::vector<uint8_t> bytes;
    const bool exists = RecordFile::exists(path);
    if (exists) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return;  // not readable: the routines act on the disk as without a hold
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return;
    }
    // A file without a byte is removed at the first look of a routine at it.
    if (exists && bytes.empty()) RecordFile::remove(path);
    held.path = path;
    held.exists = !bytes.empty();
    held.bytes = std::move(bytes);
    held.dirty = false;
    held.active = true;
    owner_ = true;
}

bool ScratchListHold::release() {
    if (!owner_) return true;
    owner_ = false;
    return releaseHeldScratch();
}

}  // namespace tinctor::engine
