#pragma once
// The dye database of a material: the header file <DataRoot>\vrl\vrla<mmm>.dat (420 dyes) and
// the level file <DataRoot>\vrl\vrlb<mmm>.dat (level k of dye d in record 24 d + k), with the
// substrate curves in level file 000. Each routine opens, acts and closes on every call.
//
// A file that holds fewer records than its fixed size (420 headers, 10080 levels, 4100 for
// the shared file of materials 100 and above, 12 substrate records) is brought to that size
// with blank records on open; the records it holds are kept.
#include <cstdint>
#include <filesystem>
#include <vector>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "colour/curve.h"
#include "engine/dyes/dye_name_index.h"
#include "engine/dyes/dye_records.h"
#include "engine/records/text_record_file.h"  // the common modes 0-3

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

// State of the dye database module: its two record buffers and the name indexes.
struct DyeDatabase {
    DyeHeaderRecord DyeHeaderBuffer;
    DyeLevelRecord DyeLevelBuffer;
    DyeNameIndex nameIndex;
    bool nameIndexEnabled = true;  // off: find by name scans the 420 headers

    void reset() {
        DyeHeaderBuffer.clear();
        DyeLevelBuffer.clear();
        nameIndex.dropAll();
        nameIndexEnabled = true;
    }
};
DyeDatabase& dyeDatabase();

// Header modes beyond the common 0-3.
enum DyeHeaderMode : int16_t {
    FindByName = 5,
    RecomputeSummaries = 6,
    ClearRecord = 7,
    BuildUsedIndex = 8,
    BuildCandidates = 9,
    InvertUsedIndex = 10,
};
// Level mode beyond the common 0-3: records 1-24 (the editor's working copy) become empty
// level records, whatever record is given.
inline constexpr int16_t ClearWorkingLevels = 7;

// Largest level record a dye can need (dye 420, level 24); the level files are pre-sized to
// 420 x 24 records, so the last dye's levels extend the file.
inline constexpr int32_t LastLevelRecord = DyesPerMaterial * LevelsPerDye + LevelsPerDye;
inline constexpr int32_t SubstrateRecords = 12;
inline constexpr int32_t LastSubstrateRecord = 26;  // the substrate selectors offer 1..26

// Forgets everything kept from the dye files (the name indexes and the dye-level cache) and
// raises the dye-file generation, so that the next lookup reads them anew. Every write to a
// dye file goes through it.
void dropDyeFileCaches();

std::filesystem::path dyeHeaderPath(int16_t material);
std::filesystem::path dyeLevelPath(int16_t material);
std::filesystem::path substratePath(int16_t file);
// The header file ("vrla") or a level file ("vrlb") of number `number`, opened as
// RecordFile(dyeHeaderPath(number) or dyeLevelPath(number), blank, how) opens it: the dye
// folder's journal looked for first, then the file opened without resolving its path on the
// disk when it lies under its lower-case name. `opened` := its host path. A routine that opens
// both files of a material in one call passes `journalLooked` for the second: one look at the
// folder serves both.
platform::RecordFile openDyeFile(const char* stem, int16_t number, const std::vector<uint8_t>& blank,
                                 platform::RecordFile::Open how, std::filesystem::path& opened,
                                 bool journalLooked = false);

// Records a level file of this material holds after pre-sizing.
int32_t levelFileRecords(int16_t material);

// The material that the header routine uses: CurrentMaterial below 1 becomes 1, and a
// material below 1 is replaced (written back) by CurrentMaterial.
int16_t headerMaterial(int16_t& material);
// The same for the level routine, where every material from 100 on is 100.
int16_t levelMaterial(int16_t& material);

// Returns false when the file could not be opened or a write was refused or failed.
bool DyeHeaderFile(int16_t mode, int32_t& record, std::string_view name, int16_t& material);
bool DyeLevelFile(int16_t mode, int32_t& record, colour::Curve& curve, float& concentration, int16_t& material);
// Mode 7 (find by name) of DyeHeaderFile for a series of lookups that holds the header file
// open: `openDyeHeaderFile` opens and sizes it as DyeHeaderFile does, `findDyeByName` answers
// as DyeHeaderFile(FindByName) would on that file (record := the first dye named `name`, 0
// when none; DyeHeaderBuffer holds the header read).
std::unique_ptr<platform::RecordFile> openDyeHeaderFile(const std::filesystem::path& path);
void findDyeByName(const std::filesystem::path& path, const platform::RecordFile& file, std::string_view name,
                   int32_t& record);
// Substrate curves of vrlb<file>.dat (callers pass 0) through SubstrateReflectance and
// SubstrateKs of the working state; mode 1 also forms the substrate's K/S.
bool SubstrateCurve(int16_t mode, int32_t& record, float& value, int16_t file);
// Mode 1 of SubstrateCurve for a series of reads that holds the substrate file open:
// `openSubstrateFile` opens and sizes it as SubstrateCurve does; `readSubstrateRecord` reads
// record `record` (at least 1) as mode 1 would.
std::unique_ptr<platform::RecordFile> openSubstrateFile(int16_t file = 0);
void readSubstrateRecord(const platform::RecordFile& file, int32_t record, float& value);
// readSubstrateRecord on a record image read before from the unchanged file.
void substrateFromImage(platform::ConstBytes image, float& value);

}  // namespace tinctor::engine
