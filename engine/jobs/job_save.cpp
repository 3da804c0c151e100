#include "engine/jobs/job_save.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/month_files.h"
#include "engine/records/record_batch.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "platform/clock.h"

namespace tinctor::engine {

int roundSlot(const platform::Bounded<int32_t, 1, 10>& slots, int currentRound) {
    for (int k = 1; k <= 10; ++k)
        if (slots[k] == 0) return k;
    return currentRound >= 1 && currentRound <= 10 ? currentRound : 10;
}

bool hasFiledRounds(const JobRecord& filed) {
    for (int k = 1; k <= 10; ++k)
        if (filed.RoundRecords[k] != 0) return true;
    return false;
}

bool keepFiledHistory(const JobRecord& filed, JobRecord& job, bool newRound) {
    if (!hasFiledRounds(filed)) return true;
    job.RoundRecords = filed.RoundRecords;
    job.StandardReflectance = filed.StandardReflectance;
    if (newRound) return true;
    JobRecord kept = job;
    kept.BatchReflectance = filed.BatchReflectance;
    kept.WorkingMode = filed.WorkingMode;
    kept.Verdict = filed.Verdict;
    // The recipe to dye next, as filed, keeps where it came from.
    if (job.DyeCodes == filed.DyeCodes && job.Amounts == filed.Amounts) kept.RecipeSource = filed.RecipeSource;
    // The last dyeing's amounts go with their dyes: the rows of the recipe to dye next may stand
    // elsewhere (a reloaded job closes gaps, a hand-over brings other dyes).
    std::array<bool, 10> placed{};
    for (int d = 1; d <= 9; ++d) kept.SecondAmounts[d] = 0;
    for (int f = 1; f <= 9; ++f) {
        if (filed.DyeCodes[f].empty() || filed.SecondAmounts[f] == 0) continue;
        int row = 0;
        for (int d = 1; d <= 9 && row == 0; ++d)
            if (!placed[static_cast<std::size_t>(d)] && kept.DyeCodes[d] == filed.DyeCodes[f]) row = d;
        for (int d = 1; d <= 9 && row == 0; ++d)
            if (kept.DyeCodes[d].empty() && kept.Amounts[d] == 0) {
                row = d;  // a dye dyed that the next recipe leaves out keeps a row, with no amount to dye
                kept.DyeCodes[d] = filed.DyeCodes[f];
                kept.DyeMaterials[d] = filed.DyeMaterials[f];
            }
        if (row == 0) return false;
        placed[static_cast<std::size_t>(row)] = true;
        kept.SecondAmounts[row] = filed.SecondAmounts[f];
    }
    job = kept;
    return true;
}

namespace {

// The whole records of the file at `path`: part of one at its end (left by a write of the
// system as it was before its saves changed both files together) never counts, and the save
// removes it.
int32_t wholeRecordsIn(const std::filesystem::path& path, std::size_t size) {
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int32_t>(std::min<uintmax_t>(length / size, INT32_MAX));
}

// Job `record` (1 to the month's count) as it is filed now; false when it cannot be read. The
// job buffer is left as it was.
bool filedJob(std::string_view month, int32_t record, JobRecord& filed) {
    auto& buffer = jobArchive().JobBuffer;
    const JobRecord kept = buffer;
    int32_t at = record;
    const bool read = JobArchiveFile(ReadRecord, at, month);
    filed = buffer;
    buffer = kept;
    return read;
}

}  // namespace

JobSaveResult saveJobWithRound(std::string_view month, int32_t jobRecord, JobRecord job,
                               const CorrectionRoundRecord* round, int slot) {
    JobSaveResult result;
    if (jobRecord < 0 || (round && (slot < 1 || slot > 10))) return result;
    const std::filesystem::path jobs = jobFilePath(archiveBook(), month), rounds = roundFilePath(archiveBook(), month);
    if (jobs.empty() || rounds.empty()) return result;
    // A job goes to its own record or becomes the month's next one; a record beyond that is
    // refused before anything is written.
    const int32_t count = wholeRecordsIn(jobs, JobRecord::Size);
    if (count == INT32_MAX) return result;
    if (jobRecord == 0) jobRecord = count + 1;
    if (jobRecord > count + 1) return result;
    // Over its own record the job keeps what its rounds made of it.
    if (jobRecord <= count) {
        JobRecord filed;
        if (!filedJob(month, jobRecord, filed) || !keepFiledHistory(filed, job, round != nullptr)) return result;
        if (round && job.RoundRecords[slot] != 0) slot = roundSlot(job.RoundRecords, slot);
    }
    // The round and the job that links to it land together (engine/records/record_batch.h):
    // never a round appended that no job links to, nor a job linking to a round not on file.
    RecordBatch change(ArchiveJournalName);
    auto& buffers = jobArchive();
    if (round) {
        const int32_t appended = wholeRecordsIn(rounds, CorrectionRoundRecord::Size) + 1;
        if (appended < 1) return result;
        buffers.CorrectionRoundBuffer = *round;
        buffers.CorrectionRoundBuffer.JobRecord = jobRecord;
        buffers.CorrectionRoundBuffer.Stamp = platform::stamp12(platform::clock().now());  // as an append stamps it
        std::array<uint8_t, CorrectionRoundRecord::Size> image{};
        buffers.CorrectionRoundBuffer.encode(image);
        change.dropTornTail(rounds, codec::blankImage<CorrectionRoundRecord>());
        change.put(rounds, appended, image, codec::blankImage<CorrectionRoundRecord>());
        job.RoundRecords[slot] = appended;
        result.roundRecord = appended;
    }
    buffers.JobBuffer = job;
    std::array<uint8_t, JobRecord::Size> image{};
    job.encode(image);
    change.dropTornTail(jobs, codec::blankImage<JobRecord>());
    change.put(jobs, jobRecord, image, codec::blankImage<JobRecord>());
    if (!change.commit()) {
        result.roundRecord = 0;
        return result;
    }
    result.jobRecord = jobRecord;
    result.saved = true;
    return result;
}

bool fileJobs(std::string_view month, std::vector<JobFiling>& jobs) {
    const std::filesystem::path file = jobFilePath(archiveBook(), month);
    if (file.empty()) return false;
    const int32_t count = wholeRecordsIn(file, JobRecord::Size);
    int32_t next = count;
    RecordBatch change(ArchiveJournalName);
    change.dropTornTail(file, codec::blankImage<JobRecord>());
    const std::string now = platform::stamp12(platform::clock().now());
    std::array<uint8_t, JobRecord::Size> image{};
    for (JobFiling& filing : jobs) {
        if (filing.record < 0 || filing.record > count) return false;
        if (filing.record == 0) {
            if (next == INT32_MAX) return false;
            filing.record = ++next;
            filing.job.Stamp = now;
        } else {
            JobRecord filed;
            if (!filedJob(month, filing.record, filed) || !keepFiledHistory(filed, filing.job, false)) return false;
        }
        filing.job.encode(image);
        change.put(file, filing.record, image, codec::blankImage<JobRecord>());
    }
    return change.commit();
}

}  // namespace tinctor::engine
