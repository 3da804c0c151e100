#include "engine/jobs/job_save.h"

#include "engine/jobs/job_archive.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "platform/record_file.h"

namespace tinctor::engine {

int roundSlot(const platform::Bounded<int32_t, 1, 10>& slots, int currentRound) {
    for (int k = 1; k <= 10; ++k)
        if (slots[k] == 0) return k;
    return currentRound >= 1 && currentRound <= 10 ? currentRound : 10;
}

namespace {

// A save that was cut off in the middle of its write can leave part of a record at the end of
// a file. It never reads as a record; the next save removes it, so that the new job follows
// the last whole one and both files are whole numbers of records again.
template <class Record>
void dropTornTail(const std::filesystem::path& path) {
    if (!platform::RecordFile::exists(path)) return;
    platform::RecordFile file(path, codec::blankImage<Record>(), platform::RecordFile::Open::ExistingOnly);
    const auto length = static_cast<int64_t>(Record::Size);
    if (file.ok() && file.byteLength() % length != 0) file.truncate(static_cast<int32_t>(file.byteLength() / length));
}

}  // namespace

JobSaveResult saveJobWithRound(std::string_view month, int32_t jobRecord, JobRecord job,
                               const CorrectionRoundRecord* round, int slot) {
    JobSaveResult result;
    if (jobRecord < 0 || (round && (slot < 1 || slot > 10))) return result;
    // A job goes to its own record or becomes the month's next one; a record beyond that is
    // refused before anything is written, so that no round is appended for a job that cannot be.
    dropTornTail<JobRecord>(jobFilePath(archiveBook(), month));
    dropTornTail<CorrectionRoundRecord>(roundFilePath(archiveBook(), month));
    int32_t count = 0;
    if (!JobArchiveFile(CountRecords, count, month) || count == INT32_MAX) return result;
    if (jobRecord == 0) jobRecord = count + 1;
    if (jobRecord > count + 1) return result;
    auto& buffers = jobArchive();
    if (round) {
        buffers.CorrectionRoundBuffer = *round;
        buffers.CorrectionRoundBuffer.JobRecord = jobRecord;
        int32_t appended = 0;
        if (!CorrectionRoundFile(WriteRecord, appended, month) || appended < 1) return result;
        job.RoundRecords[slot] = appended;
        result.roundRecord = appended;
    }
    buffers.JobBuffer = job;
    int32_t record = jobRecord;
    if (!JobArchiveFile(WriteRecord, record, month)) return result;
    result.jobRecord = jobRecord;
    result.saved = true;
    return result;
}

}  // namespace tinctor::engine
