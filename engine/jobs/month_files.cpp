#include "engine/jobs/month_files.h"

#include <filesystem>
#include <string>

#include "engine/jobs/job_archive.h"
#include "engine/records/text_record_file.h"
#include "engine/records/file_change_set.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {

namespace fs = std::filesystem;

bool present(const fs::path& path) { return !path.empty() && platform::RecordFile::exists(path); }

}  // namespace

bool deleteMonthFiles(std::string_view month) {
    const std::string book = archiveBook();
    const fs::path files[] = {jobFilePath(book, month), roundFilePath(book, month)};
    if (files[0].empty() || files[1].empty()) return false;
    const fs::path folder = files[0].parent_path();
    if (recoverFileChanges(folder, ArchiveJournalName) == Recovery::Failed) return false;
    FileChangeSet change(folder, ArchiveJournalName);
    for (const fs::path& file : files)
        if (present(file)) change.setLength(file.filename().string(), 0);
    if (!change.commit()) return false;
    // Both files hold no record now, which every look at the month reads as no file; their
    // removal only tidies the folder.
    for (const fs::path& file : files) platform::RecordFile::remove(file);
    return true;
}

bool removeEmptyMonthFiles(std::string_view month) {
    const std::string book = archiveBook();
    // Every call of the archive routines removes a file of the month that holds no record; a
    // file still there afterwards that holds none is one that could not be removed.
    int32_t jobs = 0, rounds = 0;
    const bool counted = JobArchiveFile(CountRecords, jobs, month) && CorrectionRoundFile(CountRecords, rounds, month);
    if (!counted) return false;
    return !(jobs == 0 && present(jobFilePath(book, month))) && !(rounds == 0 && present(roundFilePath(book, month)));
}

}  // namespace tinctor::engine
