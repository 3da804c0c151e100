#include "colour/measurement_archive_page.h"

#include <array>
#include <vector>

#include "colour/measurement_archive.h"

namespace tinctor::colour {

using platform::RecordFile;

MeasurementArchivePage::MeasurementArchivePage(std::string_view dataRoot) : dataRoot_(dataRoot) {
    int32_t next = 0;
    MeasurementArchiveFile(ArchiveNextNumber, next, dataRoot_);
    newest_ = next > 0 ? next - 1 : 0;
}

bool MeasurementArchivePage::read(int32_t n, MeasurementRecord& out) {
    std::array<uint8_t, MeasurementRecordBytes> bytes{};
    out = decodeMeasurementRecord(bytes);
    if (n < 1 || n > newest_) return false;
    const ArchivePlace place = archivePlaceOf(n);
    if (place.record == 1) return false;  // the placeholder that starts every archive file
    if (place.file != openFile_) {
        file_.reset();
        openFile_ = place.file;
        const auto path = archiveFilePath(dataRoot_, place.file);
        if (RecordFile::exists(path))
            file_ = std::make_unique<RecordFile>(path, std::vector<uint8_t>(MeasurementRecordBytes, 0),
                                                 RecordFile::Open::ReadOnly);
    }
    if (!file_ || !file_->read(place.record, bytes)) return false;
    out = decodeMeasurementRecord(bytes);
    return true;
}

}  // namespace tinctor::colour
