#include "engine/jobs/job_archive.h"

#include <array>
#include <string>

#include "engine/jobs/month_files.h"
#include "engine/records/file_change_set.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

JobArchive& jobArchive() {
    static JobArchive state;
    return state;
}

bool isBookLetter(const std::string& book) { return book.size() == 1 && book[0] >= 'A' && book[0] <= 'L'; }

namespace {

// A month identifier names a file inside the archive folder, never another folder.
bool isFileNamePart(std::string_view text) { return text.find_first_of("\\/:") == std::string_view::npos; }

std::filesystem::path archivePath(std::string_view book, std::string_view infix, std::string_view month) {
    if (!isFileNamePart(book) || !isFileNamePart(month)) return {};
    std::string path = shared().DataRoot + "\\yun\\";
    path.append(book).append(infix).append(month).append(".dat");
    std::filesystem::path file = platform::hostPath(path);
    // A month delete cut off in its change is completed or removed before a month file is
    // looked at (month_files.h).
    recoverFileChanges(file.parent_path(), ArchiveJournalName);
    return file;
}

// One call of an archive routine on `path` through `buffer`.
template <class Record>
bool archiveCall(const std::filesystem::path& path, int16_t mode, int32_t& record, Record& buffer) {
    if (mode == CountRecords) record = 0;  // also what a failing file system leaves
    if (mode == DeleteFile) {
        RecordFile::remove(path);
        return !path.empty() && !RecordFile::exists(path);
    }
    const bool writing = mode == WriteRecord;
    bool ok = true;
    bool empty = false;
    {
        RecordFile file(path, codec::blankImage<Record>(),
                        writing ? RecordFile::Open::CreateIfMissing : RecordFile::Open::ReadOnly);
        if (!file.ok()) {
            // A month without a file holds no record; looking at it creates nothing. (Asked
            // only when the open failed: a look before every open would cost each call one.)
            if (writing || path.empty() || RecordFile::exists(path)) return false;
            if (mode == ReadRecord && record >= 1) buffer = Record{};
            return true;
        }
        const int32_t count = file.count();
        std::array<uint8_t, Record::Size> image{};
        switch (mode) {
            case CountRecords:
                record = count;
                break;
            case ReadRecord:
                if (record >= 1) {
                    file.read(record, image);
                    buffer = Record::decode(image);
                }
                break;
            case WriteRecord: {
                // Files grow only by appends: a record beyond count + 1 would leave a hole. An
                // append goes after the last whole record, so that it replaces the torn tail of
                // a save that was cut off instead of leaving a blank job before it.
                const bool append = record == 0;
                const int64_t whole = file.byteLength() / static_cast<int64_t>(Record::Size);
                const int64_t target = append ? whole + 1 : record;
                if (target < 1 || target > static_cast<int64_t>(count) + 1 || target > INT32_MAX) {
                    ok = false;
                    break;
                }
                if (append) buffer.Stamp = platform::stamp12(platform::clock().now());
                buffer.encode(image);
                ok = file.write(static_cast<int32_t>(target), image);
                if (ok && append) record = static_cast<int32_t>(target);
                break;
            }
            default:
                break;
        }
        // Only a write can have changed the count since it was taken.
        empty = (writing ? file.count() : count) == 0;
    }
    if (empty) RecordFile::remove(path);
    return ok;
}

}  // namespace

std::string archiveBook() {
    auto& state = shared();
    if (!isBookLetter(state.ArchiveBook.chars(1, 1))) state.ArchiveBook = state.ArchiveBookSaved;
    return state.ArchiveBook.chars(1, 1);
}

std::filesystem::path jobFilePath(std::string_view book, std::string_view month) {
    return archivePath(book, "_yun", month);
}

std::filesystem::path jobArchiveFolder() { return platform::hostPath(shared().DataRoot + "\\yun"); }

std::filesystem::path roundFilePath(std::string_view book, std::string_view month) {
    return archivePath(book, "_", month);
}

bool JobArchiveFile(int16_t mode, int32_t& record, std::string_view month) {
    return archiveCall(jobFilePath(archiveBook(), month), mode, record, jobArchive().JobBuffer);
}

// The round file takes the same book as the job file, so that a round is never written where
// no job of its month links to it.
bool CorrectionRoundFile(int16_t mode, int32_t& record, std::string_view month) {
    return archiveCall(roundFilePath(archiveBook(), month), mode, record, jobArchive().CorrectionRoundBuffer);
}

}  // namespace tinctor::engine
