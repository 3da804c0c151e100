#pragma once
// Storing a job with its correction round in the job archive of one month (book in force).
// The round appended and the job written with its link to it land together through the
// archive folder's change (engine/records/record_batch.h): after a kill, a full disk or a
// failing write the month holds both or neither. An earlier job or round is never rewritten by
// a save, except the job being saved itself. A job written over its filed record keeps the
// history its rounds make (keepFiledHistory): every writer of the archive's jobs goes through it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/jobs/job_records.h"

namespace tinctor::engine {

// The slot (1-10) of a job's round links that a new round takes: the first free one; when all
// ten are taken, slot `currentRound` when that is 1-10, else slot 10.
int roundSlot(const platform::Bounded<int32_t, 1, 10>& slots, int currentRound);

// True when the job links a round: its history, which no save may lose.
bool hasFiledRounds(const JobRecord& filed);

// `job` as it may be written over `filed`, its own record. A job with filed rounds keeps them
// linked and keeps the standard they were judged against; unless the write adds a round
// (`newRound`), it also keeps its last dyeing: the dyed curve, the second amounts (the amounts
// dyed, or the additions, of the last round; each with its dye, wherever the dye now stands,
// and a dyed dye that the recipe to dye next no longer holds keeps a row of its own), the mode
// and the verdict. What the colourist changed (the header texts, the recipe to dye next) is
// written. A job without filed rounds is written as given. False (nothing to write) when the
// nine rows cannot hold the recipe and the dyes dyed together.
bool keepFiledHistory(const JobRecord& filed, JobRecord& job, bool newRound);

struct JobSaveResult {
    bool saved = false;
    int32_t jobRecord = 0;    // the record the job was written to
    int32_t roundRecord = 0;  // the round's record, 0 without a round
};

// Writes `job` as record `jobRecord` of `month`; 0 stores it as a new job, whose number is the
// month's count + 1 taken now, so that a job another window added meanwhile is never
// overwritten. With `round`, the round (its job record set to the job's number) is appended
// first and linked into slot `slot` of the job (a slot the filed job already links gives way to
// the round rule's slot). Over its own record the job keeps its filed history
// (keepFiledHistory). The job's time stamp is left as given. Both
// records pass through the archive buffers. Nothing counts as saved unless both landed. Part of
// a record at the end of either file (never a record) is removed by the save.
JobSaveResult saveJobWithRound(std::string_view month, int32_t jobRecord, JobRecord job,
                               const CorrectionRoundRecord* round, int slot);

// One job of an action that files several (the lines of the metamerism-index list).
struct JobFiling {
    int32_t record = 0;  // the job's own record; 0: a new job (the record it took is given back)
    JobRecord job;
};
// Writes the jobs into `month` together through the archive folder's change: all of them land
// or none does. A new job follows the month's last whole job (in the order given) and takes the
// stamp of now, as an append does; a job's own record must lie among the month's jobs and keeps
// its filed history (keepFiledHistory). False
// when a record is refused or the change failed: the month is then as it was.
bool fileJobs(std::string_view month, std::vector<JobFiling>& jobs);

}  // namespace tinctor::engine
