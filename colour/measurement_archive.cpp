/*
 * Finds and reads measurements in the numbered archive files. Arithmetic alone turns a measurement
 * number into a file and a record, and paths are built from the data root. Each request opens the
 * files it needs read-only and keeps none open afterwards. The newest number is not stored but
 * derived from record counts on each request, so a read is checked against the archive as it
 * stands then. What is read lands in the ExchangeRecord shared with the measurement exchange.
 */
#include "colour/measurement_archive.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/measurement_exchange.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::colour {
namespace {

using platform::RecordFile;

std::string folderOf(std::string_view dataRoot) {
    std::string folder(dataRoot);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + "admsr\\";
}

// Record count of a file opened read-only: a missing file holds none and stays missing.
// (A read-only open creates nothing, and one that fails counts none: no look before it.)
int32_t recordsIn(const std::filesystem::path& file, std::size_t recordLength) {
    RecordFile f(file, std::vector<uint8_t>(recordLength, 0), RecordFile::Open::ReadOnly);
    return f.ok() ? f.count() : 0;
}

// Counts only the last file and takes the earlier ones as full: 3 index records and 120 records in
// file 3 give 2 x 40000 + 120 + 1 = 80121. The sum is 64-bit because a large index count would
// overflow 32 bits.
int64_t nextNumber(std::string_view dataRoot) {
    int32_t files = recordsIn(archiveIndexPath(dataRoot), ArchiveIndexRecordBytes);
    if (files < 1) files = 1;
    const int32_t inLast = recordsIn(archiveFilePath(dataRoot, files), MeasurementRecordBytes);
    return static_cast<int64_t>(files - 1) * ArchiveFileRecords + inLast + 1;
}

bool readMeasurement(std::string_view dataRoot, int32_t n, MeasurementRecord& into) {
    std::array<uint8_t, MeasurementRecordBytes> bytes{};
    // Blanked before any check, so each failing return below leaves no earlier measurement behind.
    into = decodeMeasurementRecord(bytes);
    if (n < 1 || n >= nextNumber(dataRoot)) return false;
    const ArchivePlace place = archivePlaceOf(n);
    if (place.record == 1) return false;  // the placeholder that starts every archive file
    const std::filesystem::path file = archiveFilePath(dataRoot, place.file);
    RecordFile f(file, std::vector<uint8_t>(MeasurementRecordBytes, 0), RecordFile::Open::ReadOnly);
    if (!f.read(place.record, bytes)) return false;
    into = decodeMeasurementRecord(bytes);
    return true;
}

}  // namespace

std::string archiveIndexDrivePath(std::string_view dataRoot) { return folderOf(dataRoot) + "OPa10.ZQS"; }

std::string archiveFileDrivePath(std::string_view dataRoot, int32_t file) {
    char name[32];
    std::snprintf(name, sizeof name, "ZQ32A%03d.ZQS", file < 0 ? 0 : file);
    return folderOf(dataRoot) + name;
}

std::filesystem::path archiveIndexPath(std::string_view dataRoot) {
    return platform::hostPath(archiveIndexDrivePath(dataRoot));
}

std::filesystem::path archiveFilePath(std::string_view dataRoot, int32_t file) {
    return platform::hostPath(archiveFileDrivePath(dataRoot, file));
}

// Measurement 40000 gives file 1, record 40000; 40001 gives file 2, record 1, a placeholder.
// Numbers below 1 give file 0, record 0, which is no valid place.
ArchivePlace archivePlaceOf(int32_t measurement) {
    if (measurement < 1) return {};
    return {(measurement - 1) / ArchiveFileRecords + 1, (measurement - 1) % ArchiveFileRecords + 1};
}

bool MeasurementArchiveFile(int16_t op, int32_t& n, std::string_view dataRoot) {
    MeasurementRecord& buffer = measurementExchange().ExchangeRecord;
    switch (op) {
        case ArchiveNextNumber: {
            const int64_t next = nextNumber(dataRoot);
            n = next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
            return true;
        }
        case ArchiveRead: return readMeasurement(dataRoot, n, buffer);
        default: return false;
    }
}

}  // namespace tinctor::colour
