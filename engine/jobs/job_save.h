#pragma once
// Storing a job with its correction round in the job archive of one month (book in force).
// The two files change together, so the order is chosen for a save that is cut off at any
// point: the round is appended first (a round that no job links to is harmless), then the job
// is written in one record write with its link to that round. An earlier job or round is never
// rewritten by a save, except the job being saved itself.
#include <cstdint>
#include <string_view>

#include "engine/jobs/job_records.h"

namespace tinctor::engine {

// The slot (1-10) of a job's round links that a new round takes: the first free one; when all
// ten are taken, slot `currentRound` when that is 1-10, else slot 10.
int roundSlot(const platform::Bounded<int32_t, 1, 10>& slots, int currentRound);

struct JobSaveResult {
    bool saved = false;
    int32_t jobRecord = 0;    // the record the job was written to
    int32_t roundRecord = 0;  // the round's record, 0 without a round
};

// Writes `job` as record `jobRecord` of `month`; 0 stores it as a new job, whose number is the
// month's count + 1 taken now, so that a job another window added meanwhile is never
// overwritten. With `round`, the round (its job record set to the job's number) is appended
// first and linked into slot `slot` of the job. The job's time stamp is left as given. Both
// records pass through the archive buffers. Nothing counts as saved unless both writes did.
// Part of a record left at the end of either file by a save that was cut off is removed first.
JobSaveResult saveJobWithRound(std::string_view month, int32_t jobRecord, JobRecord job,
                               const CorrectionRoundRecord* round, int slot);

}  // namespace tinctor::engine
