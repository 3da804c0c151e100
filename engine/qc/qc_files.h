#pragma once
// The quality-control files (module QCDAT), all in <DataRoot>\QC\:
//   AccessQcStandard       QC<list>.AAA                standards of a year   432 bytes, <= 99 999
//   AccessQcBatchCurve     QC<list>.R41                batch curves of a year 138 bytes, <= 999 999
//   AccessQcDailyLog       QC<yy><mmmm><dddd>.DAT      a day's log           183 bytes, <= 999 999
//   AccessQcSettingRecord  zqdezq2.dat                 the tolerance         80 bytes, record 1
// List 0 has a role of its own: QC0000.R41 is the scratch list of the window, 448 slots (slot s
// is record s), and record 1 of QC0000.AAA is the hand-off record for the QC list program.
//
// Every call opens the file, acts and closes it. Modes common to the routines: 0 record :=
// count, 1 read record (>= 1) into the routine's buffer, 2 write the buffer as record, 3 delete
// the file. A count, a read or a find never creates a file: a missing file counts 0 records and
// reads as blank, and a standards or batch file found without a byte is removed after such a
// call. A read past the end or of a torn tail gives the blank record. A write below record 1 or
// beyond the largest record of the file is refused before anything is opened. Each routine
// returns false when the file system failed or a write was refused, so that the window shows
// its refusal; no file error ends the program.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/qc/qc_records.h"
#include "platform/bounded.h"

namespace tinctor::engine {

// The record buffers of the module and the name that the find by name looks for.
struct QcFiles {
    QcStandardRecord QcStandardBuffer;
    QcBatchRecord QcBatchBuffer;
    QcDailyLogRecord QcDailyLogBuffer;
    QcSettingRecord QcSettingBuffer;
    std::string QcSearchName;

    void reset() { *this = QcFiles{}; }
};

QcFiles& qcFiles();

// Largest records that the uses of the files need: the window shows five digits of a
// standard's record; the scratch list has 448 slots; list 0's standards file holds only the
// hand-off record.
inline constexpr int32_t QcStandardMaxRecord = 99'999;
inline constexpr int32_t QcBatchMaxRecord = 999'999;
inline constexpr int32_t QcDailyLogMaxRecord = 999'999;
inline constexpr int32_t QcSettingMaxRecord = 1;
inline constexpr int32_t ScratchListSlots = 448;
inline constexpr int32_t HandOffRecord = 1;
// The find by name lets pending window events through after this many records.
inline constexpr int32_t QcFindPumpInterval = 101;

// Modes 0-3; 4 clears the buffer only (texts blank, curve and chain 0; list number and spare
// stay) and touches no file; 5 clears the buffer so and writes it as `record` (a standard
// deleted in place); 6 finds by name: `QcSearchName` and each record's name are trimmed and
// their Latin letters lower-cased, the records are read from the last to the first, and at the
// first equal name `record` := its number with that record in the buffer; when none matches
// (or the name is blank) `record` keeps its value.
bool AccessQcStandard(int16_t mode, int32_t& record, int16_t list);

// Modes 0-3; 4 clears the buffer (curve, next, slot 0, name and time blank; date and spare
// stay) and writes it as records 1-448 in one positioned write; records beyond 448 stay.
bool AccessQcBatchCurve(int16_t mode, int32_t& record, int16_t list);

// Modes 0 and 1 on the log of the date; 2 appends the buffer after the last whole record
// (replacing the torn tail of an append that was cut off) and sets `record` to it. A date that
// is no calendar date names no file: nothing is read or written and the call fails. A log is
// never deleted.
bool AccessQcDailyLog(int16_t mode, int32_t& record, int16_t year, int16_t month, int16_t day);

// Modes 0-3 on the tolerance file; only record 1 is written.
bool AccessQcSettingRecord(int16_t mode, int32_t& record);

// The scratch list's slots 1-448 as 448 mode-1 reads of list 0 would give them, read in one
// open. `QcBatchBuffer` is left as it is.
using ScratchList = platform::Bounded<QcBatchRecord, 1, ScratchListSlots>;
bool readScratchList(ScratchList& slots);

// The same read from the scratch list file at `path` (resolved by the caller once for a run of
// routines).
bool readScratchList(const std::filesystem::path& path, ScratchList& slots);

// The 448 records of an emptied scratch list, as the window's clearing writes them.
const std::vector<uint8_t>& emptiedScratchListImages();

// Writes `slots` as scratch slots first, first + 1, ... in one open and one positioned write.
// Refused when the run starts below slot 1 or ends beyond slot 448.
bool writeScratchSlots(int32_t first, std::span<const QcBatchRecord> slots);

// The scratch list held in memory while the quality-control window opens: the opening clears
// the list at its load, again at its first activation, and files the dyeing it was opened with
// into its slot. Held, the routines above read and write list 0 in memory as they would on
// disk; release() writes what the opening left in one positioned write (nothing when nothing
// was written), so that a kill leaves the list as before the opening or as after it. A delete
// of the list releases the hold first. One hold at a time; a hold in force makes another a
// no-op.
class ScratchListHold {
public:
    ScratchListHold();
    ~ScratchListHold() { release(); }
    ScratchListHold(const ScratchListHold&) = delete;
    ScratchListHold& operator=(const ScratchListHold&) = delete;
    // False when the held list could not be written (the list on disk is then as before).
    bool release();

private:
    bool owner_ = false;
};

// File names; an empty path for a negative list or a date that is no calendar date.
std::string qcDailyLogName(int16_t year, int16_t month, int16_t day);
std::string qcStandardName(int16_t list);
std::string qcBatchName(int16_t list);
// The QC folder on this host; a file of it is qcFolderPath() / its name found ignoring case.
std::filesystem::path qcFolderPath();
std::filesystem::path qcStandardPath(int16_t list);
// The drive path of the standards file of a year (empty for a list below 0).
std::string qcStandardDrivePath(int16_t list);
std::filesystem::path qcBatchPath(int16_t list);
std::filesystem::path qcDailyLogPath(int16_t year, int16_t month, int16_t day);
std::filesystem::path qcSettingPath();

}  // namespace tinctor::engine
