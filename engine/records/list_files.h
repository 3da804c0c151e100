#pragma once
// The search, list and library files and their access routines. Each call opens, acts and
// closes; modes are 0 count (into `record`), 1 read into the routine's buffer, 2 write the
// buffer, 3 delete the file, unless a routine says otherwise. Record numbers below 1 and beyond
// what a file's use needs are refused on writing; a write past the end fills the gap with blank
// records; a read past the end gives a blank record. Each routine returns false when the file
// system failed or a write was refused.
//   ColourLibraryFile     C:\CCSA1A.DAT, C:\CCSA2A.DAT (library 2)   21 bytes, <= 32 767
//   DyeCodeSetFile        <DataRoot>\vrl\D9D9D9A.DAT                  180 bytes, 1 350
//   TextListFile(BySet)   <DataRoot>\zqKS\bbmm<nn>.DAT                40 characters, <= 1 800
//   MatchRunResultFile    D:\DE11.dat                                 12 bytes, <= 3 000
//   SameTargetLog         D:\K22K.dat                                 66 bytes
//   CombinationResultFile c:\swps9.DAT                                6 bytes, <= 10 000
//   ResultListFile        c:\swps<nn>.DAT                             6 bytes, <= 10 000
//   DchDyeSetFile         <DataRoot>\DCHR2.dat                        96 bytes, 240
//   DchDyeFile            <DataRoot>\DCHR.dat                         80 bytes, 720
//   AuxiliaryChemicalFile <DataRoot>\DAT\Thhzz.dat                    168 bytes
// The 40-character lists go through `TextListBuffer` of the working state.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "colour/curve.h"
#include "engine/records/list_records.h"

namespace tinctor::engine {

// The record buffers of these files.
struct ListFiles {
    ColourLibraryRecord LibraryBuffer;
    DyeCodeSetRecord DyeCodeSetBuffer;
    MatchRunResultRecord MatchRunBuffer;
    ResultPairRecord ResultPair;  // shared by every result list
    DchDyeRecord DchDyeBuffer;
    DchDyeSetRecord DchDyeSetBuffer;
    AuxiliaryChemicalRecord AuxiliaryRecord;

    void reset() { *this = ListFiles{}; }
};

ListFiles& listFiles();

// Largest records that the uses of the files need.
inline constexpr int32_t LibraryMaxRecord = 32767;
inline constexpr int32_t DyeCodeSetRecords = 1350;
inline constexpr int32_t TextListMaxRecord = 1800;
inline constexpr int32_t PhraseListRecords = 420;  // list 10 is pre-sized to this
inline constexpr int32_t MatchRunMaxRecord = 3000; // the summary record
inline constexpr int32_t ResultListMaxRecord = 10000;
inline constexpr int32_t CombinationResultClear = 5000;
inline constexpr int32_t DchDyeSetRecords = 240;
inline constexpr int32_t DchDyeRecords = 720;
inline constexpr int32_t TargetLogLimit = 1500;    // a longer log is deleted after the call

// Library 2 is the dyed samples' index, any other number the standards'.
bool ColourLibraryFile(int16_t mode, int32_t& record, int16_t library);
bool DyeCodeSetFile(int16_t mode, int32_t& record);
// The list number is taken from `PhraseListNumber` and written back into `list`; list 10 is
// pre-sized to 420 blank texts.
bool TextListFile(int16_t mode, int32_t& record, int16_t& list);
// The same on the list given, never pre-sized; mode 4 blanks the record. A count or read of a
// missing list finds no record and leaves it missing: only a write creates it.
bool TextListFileBySet(int16_t mode, int32_t& record, int16_t list);
// Mode 0 also reads the summary record 3000, when there is one, and sets `value` to its score.
bool MatchRunResultFile(int16_t mode, int32_t& record, int32_t& value);
// result := 0 when `curve` equals the last logged standard within 0.01 at every point, else 9;
// mode 2 logs a new standard. Nothing happens when point 3 of the curve is not above 0.
bool SameTargetLog(int16_t mode, const colour::Curve& curve, float& result);
// Mode 0 clears records 1-5000 to (0, 0).
bool CombinationResultFile(int16_t mode, int32_t& record, int32_t& count);
// Mode 0 clears records 1-10000 to (0, 0); mode 7 counts the records whose index is above 0.
bool ResultListFile(int16_t mode, int32_t& record, int16_t list, int32_t& count);
bool DchDyeSetFile(int16_t mode, int32_t& record);
// A set or a dye staged into `batch` as DchDyeSetFile's or DchDyeFile's write would leave it,
// for the SAVEs that write several records together.
class RecordBatch;
void putDchDyeSet(RecordBatch& batch, int32_t record, const DchDyeSetRecord& set);
void putDchDye(RecordBatch& batch, int32_t record, const DchDyeRecord& dye);
// Mode 7: record := the first record 1-720 whose trimmed code equals `name` (0 when none or
// `name` is empty); a hit leaves the found dye in the buffer.
bool DchDyeFile(int16_t mode, int32_t& record, std::string_view name);
// Modes 0-2 and 7: `name` is upper-cased and record := the first record whose trimmed code in
// upper case equals it, 0 when none. `flag` is set to 0. There is no delete.
bool AuxiliaryChemicalFile(int16_t mode, int32_t& record, int16_t& flag, std::string& name);

// A file at the root of drive `drive` ("C:\\name"); the drive's folder is made when missing.
std::filesystem::path driveRootFile(std::string_view drive, std::string_view name);

// A library's index and its result list change together through the journal of their folder
// (engine/file_change_set.h), "ccschange.jnl"; the paths of both first complete or remove a
// journal left there.
inline constexpr const char* LibraryJournalName = "ccschange.jnl";
std::filesystem::path colourLibraryPath(int16_t library);
std::filesystem::path dyeCodeSetPath();
std::filesystem::path textListPath(int16_t list);
std::filesystem::path matchRunResultPath();
std::filesystem::path targetLogPath();
std::filesystem::path combinationResultPath();
std::filesystem::path resultListPath(int16_t list);
std::filesystem::path dchDyeSetPath();
std::filesystem::path dchDyePath();
std::filesystem::path auxiliaryChemicalPath();

}  // namespace tinctor::engine
