#pragma once
// The job archive: per book (A-L) and month ("YYMM") a job file and a correction-round file.
//   JobArchiveFile       <DataRoot>\yun\<book>_yun<month>.dat   JobRecord, 650 bytes
//   CorrectionRoundFile  <DataRoot>\yun\<book>_<month>.dat      CorrectionRoundRecord, 433 bytes
// Modes: 0 record := count; 1 read record (>= 1) into the buffer; 2 write the buffer to record,
// record 0 appends (record := count + 1, the save's minute stamped); 3 delete the file; any
// other mode only removes an empty file. The files grow only by appends: a write below 0 or
// beyond count + 1 is refused. A file that holds no record is removed after every call, and a
// call on a month that has no file never creates one. Each routine returns false when the file
// system failed or a write was refused, so that the caller shows its refusal.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/jobs/job_records.h"

namespace tinctor::engine {

// The record buffers of the two routines.
struct JobArchive {
    JobRecord JobBuffer;
    CorrectionRoundRecord CorrectionRoundBuffer;

    void reset() { *this = JobArchive{}; }
};

JobArchive& jobArchive();

bool JobArchiveFile(int16_t mode, int32_t& record, std::string_view month);
bool CorrectionRoundFile(int16_t mode, int32_t& record, std::string_view month);

// True for a book of the archive: one letter A-L.
bool isBookLetter(const std::string& book);

// The book in force: `ArchiveBook`, replaced by `ArchiveBookSaved` when it is not A-L.
std::string archiveBook();

std::filesystem::path jobFilePath(std::string_view book, std::string_view month);
std::filesystem::path roundFilePath(std::string_view book, std::string_view month);
// The folder of the month files (what jobFilePath's folder is), found without looking for a
// file in it.
std::filesystem::path jobArchiveFolder();

}  // namespace tinctor::engine
