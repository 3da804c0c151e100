#include "colour/measurement_archive_page.h"

#include <algorithm>
#include <array>
#include <vector>

#include "colour/measurement_archive.h"
#include "platform/host_path.h"

namespace tinctor::colour {

using platform::RecordFile;

namespace {
// A file of the archive opened read-only (a read-only open creates nothing); null when it does
// not open. Under its lower-case name, as found whenever something is there, the open is the
// one look; only a file missing there has its drive path found on the disk.
std::unique_ptr<RecordFile> openReadOnly(const std::string& drivePath, std::size_t recordLength) {
    auto f = std::make_unique<RecordFile>(platform::lowerCaseHostPath(drivePath), std::vector<uint8_t>(recordLength, 0),
                                          RecordFile::Open::ReadOnly);
    if (!f->ok())
        f = std::make_unique<RecordFile>(platform::hostPath(drivePath), std::vector<uint8_t>(recordLength, 0),
                                         RecordFile::Open::ReadOnly);
    if (!f->ok()) f.reset();
    return f;
}

std::unique_ptr<RecordFile> openArchiveFile(std::string_view dataRoot, int32_t file) {
    return openReadOnly(archiveFileDrivePath(dataRoot, file), MeasurementRecordBytes);
}
}  // namespace

MeasurementArchivePage::MeasurementArchivePage(std::string_view dataRoot) : dataRoot_(dataRoot) {
    // The newest number as MeasurementArchiveFile op 0 finds it (op 0's number less one), the
    // last archive file kept open for the reads: a page starts at the newest measurement.
    int32_t files = 0;
    if (const auto index = openReadOnly(archiveIndexDrivePath(dataRoot_), ArchiveIndexRecordBytes))
        files = index->count();
    if (files < 1) files = 1;
    openFile_ = files;
    file_ = openArchiveFile(dataRoot_, files);
    const int64_t next = static_cast<int64_t>(files - 1) * ArchiveFileRecords + (file_ ? file_->count() : 0) + 1;
    newest_ = static_cast<int32_t>((next > INT32_MAX ? INT32_MAX : next) - 1);
}

bool MeasurementArchivePage::read(int32_t n, MeasurementRecord& out) {
    if (!findInRun(n)) {
        static const MeasurementRecord blank = decodeMeasurementRecord(std::array<uint8_t, MeasurementRecordBytes>{});
        out = blank;
        return false;
    }
    const std::size_t at = static_cast<std::size_t>(archivePlaceOf(n).record - runFirst_) * MeasurementRecordBytes;
    out = decodeMeasurementRecord(platform::ConstBytes(run_).subspan(at, MeasurementRecordBytes));
    return true;
}

bool MeasurementArchivePage::findInRun(int32_t n) {
    if (n < 1 || n > newest_) return false;
    const ArchivePlace place = archivePlaceOf(n);
    if (place.record == 1) return false;  // the placeholder that starts every archive file
    if (place.file != openFile_) {
        runWhole_ = 0;
        openFile_ = place.file;
        file_ = openArchiveFile(dataRoot_, place.file);
    }
    if (!file_) return false;
    if (!inRun(place.record)) readRunAround(place.record);
    return inRun(place.record);  // false past the end of its file, or for a partial record
}

bool MeasurementArchivePage::inRun(int32_t record) const {
    return record >= runFirst_ && record < runFirst_ + runWhole_;
}

void MeasurementArchivePage::readRunAround(int32_t record) {
    // A page is read newest first, so a run ends at the record asked for; a reader moving up
    // the file gets a run that starts at it.
    const bool upward = runWhole_ > 0 && record >= runFirst_ + runWhole_;
    runFirst_ = upward ? record : std::max(1, record - RunRecords + 1);
    run_.resize(static_cast<std::size_t>(RunRecords) * MeasurementRecordBytes);
    runWhole_ = file_->readRun(runFirst_, run_);
}

}  // namespace tinctor::colour
