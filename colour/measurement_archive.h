#pragma once
// The measurement archive that the measuring program keeps under <data root>\admsr\: the
// index OPa10.ZQS (one 10-character record per archive file, the date the file was started)
// and the archive files ZQ32A<nnn>.ZQS of 40000 measurement records each. Measurement m is
// record ((m - 1) mod 40000) + 1 of file ((m - 1) div 40000) + 1. Record 1 of each file is a
// placeholder, never a measurement. The system only reads the archive: a read never creates,
// extends or truncates any of its files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tinctor::colour {

inline constexpr int32_t ArchiveFileRecords = 40000;
inline constexpr std::size_t ArchiveIndexRecordBytes = 10;

enum ArchiveOp : int16_t {
    ArchiveNextNumber = 0,  // n := the number the next measurement will get
    ArchiveRead = 2,        // read measurement n into ExchangeRecord
};

// op 0 sets n to (d - 1) × 40000 + (records of file d) + 1, d the number of index records
// (taken as 1 while the index is empty or missing), and returns true.
// op 2 reads measurement n into ExchangeRecord and returns true; a placeholder record, a
// number outside 1..(newest measurement), or a record missing from its file leaves
// ExchangeRecord blank ("no measurement") and returns false. So does any other op.
bool MeasurementArchiveFile(int16_t op, int32_t& n, std::string_view dataRoot);

// <data root>\admsr\OPa10.ZQS and <data root>\admsr\ZQ32A<nnn>.ZQS on this host; the file
// number has at least three digits and never wraps (file 9001 is "ZQ32A9001.ZQS").
std::filesystem::path archiveIndexPath(std::string_view dataRoot);
std::filesystem::path archiveFilePath(std::string_view dataRoot, int32_t file);
// The same as drive paths (before they are found on this host).
std::string archiveIndexDrivePath(std::string_view dataRoot);
std::string archiveFileDrivePath(std::string_view dataRoot, int32_t file);

// Where measurement m lies: file and record within it (both from 1).
struct ArchivePlace {
    int32_t file = 0;
    int32_t record = 0;
};
ArchivePlace archivePlaceOf(int32_t measurement);

}  // namespace tinctor::colour
