// The stand-in's side of the measurement archive: it is the only writer. Every archive file
// starts with a blank placeholder record; the index holds one record per file, the date the
// file was started.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/measurement_archive.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::tools {
namespace {

using platform::RecordFile;

std::vector<uint8_t> zeroRecord() { return std::vector<uint8_t>(colour::MeasurementRecordBytes, 0); }

std::vector<uint8_t> dateRecord(const platform::DateTime& day) {
    char text[16];
    // The remainders keep each field short enough for the buffer; a normal date takes ten
    // characters. The rest of the record keeps its blank fill, as the copy stops before the
    // terminating zero.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.year % 10000, day.month % 100, day.day % 100);
    std::vector<uint8_t> record = platform::blankText(colour::ArchiveIndexRecordBytes);
    for (std::size_t i = 0; i < record.size() && text[i]; ++i) record[i] = static_cast<uint8_t>(text[i]);
    return record;
}

}  // namespace

int32_t archiveMeasurement(std::string_view dataRoot, colour::MeasurementRecord& record,
                           const platform::DateTime& today) {
    std::string folder(dataRoot);
    folder += "\\admsr";
    if (!platform::makeFolders(folder)) return 0;

    RecordFile index(colour::archiveIndexPath(dataRoot), platform::blankText(colour::ArchiveIndexRecordBytes));
    if (!index.ok()) return 0;
    int32_t file = index.count();
    if (file < 1) {
        if (!index.write(1, dateRecord(today))) return 0;
        file = 1;
    }
    int32_t held = 0;
    {
        // Opened only to count its records and closed again by the scope, since the measurement
        // may belong in the next file.
        RecordFile archive(colour::archiveFilePath(dataRoot, file), zeroRecord());
        if (!archive.ok()) return 0;
        held = archive.count();
    }
    if (held >= colour::ArchiveFileRecords) {
        ++file;
        if (!index.write(file, dateRecord(today))) return 0;
        held = 0;
    }
    RecordFile archive(colour::archiveFilePath(dataRoot, file), zeroRecord());
    if (!archive.ok()) return 0;
    // Also true for a file that the index lists but that has no records yet, so its placeholder is
    // made up for here too.
    if (held == 0) {
        if (!archive.write(1, zeroRecord())) return 0;
        held = 1;
    }
    const int32_t slot = held + 1;
    // Placeholders use up numbers as well: the first measurement of file 1 gets slot 2 and number
    // 2, the first of file 2 gets ArchiveFileRecords + 2.
    const int32_t number = (file - 1) * colour::ArchiveFileRecords + slot;
    // The number goes in before encoding, so that the stored bytes carry it; a failed write sets
    // it back to 0 in the caller's record.
    colour::putArchiveNumber(record, number);
    std::array<uint8_t, colour::MeasurementRecordBytes> bytes{};
    colour::encodeMeasurementRecord(record, bytes);
    if (!archive.write(slot, bytes, colour::ArchiveFileRecords)) {
        colour::putArchiveNumber(record, 0);
        return 0;
    }
    return number;
}

}  // namespace tinctor::tools
