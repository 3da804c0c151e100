#pragma once
// The access routine shape shared by every file of plain text records (settings store,
// K/S factor sets, K/S options, phrase and candidate lists, combination list): open,
// pre-size when it holds no record, carry out the mode, close.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/drive_file.h"
#include "platform/fixed_text.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

// Modes common to every access routine.
enum AccessMode : int16_t { CountRecords = 0, ReadRecord = 1, WriteRecord = 2, DeleteFile = 3 };

struct TextFileRule {
    int32_t presizeRecords = 0;  // blank records written when the file holds none
    int32_t maxRecord = 9999;    // largest record a write accepts
    // False for a list that a count or read must never bring into being (a cleared list
    // stays missing): only a write creates it, and a missing file holds no record.
    bool readsCreate = true;
};

// Modes 0-2 on a file opened for them (`opened` its host path; `mayCreate`: it was opened
// to be made when missing).
template <std::size_t N>
bool textRecordOnFile(platform::RecordFile& file, const std::filesystem::path& opened, bool mayCreate, int16_t mode,
                      int32_t& record, TextFileRule rule, platform::FixedText<N>& buffer) {
    if (!file.ok()) {
        if (!mayCreate && !platform::RecordFile::exists(opened)) {
            if (mode == CountRecords) record = 0;
            if (mode == ReadRecord && record >= 1) buffer.clear();  // a record not on file
            return true;
        }
        if (mode == ReadRecord) buffer.clear();
        return false;
    }
    int32_t count = file.presize(rule.presizeRecords);
    switch (mode) {
        case CountRecords:
            record = count;
            return true;
        case ReadRecord:
            if (record < 1) return true;  // nothing read, the buffer keeps what it held
            file.read(record, buffer.bytes());
            return true;
        case WriteRecord:
            return file.write(record, buffer.bytes(), rule.maxRecord);
        default:
            return true;
    }
}

inline platform::RecordFile::Open textFileOpen(int16_t mode, TextFileRule rule) {
    return rule.readsCreate || mode == WriteRecord ? platform::RecordFile::Open::CreateIfMissing
                                                   : platform::RecordFile::Open::ReadOnly;
}

// Carries out mode 0-3 on a file of N-character records through `buffer`. Mode 0 writes the
// count into `record`. A read of a record that is not on file gives blanks. Returns false
// when the file cannot be opened, or a write is refused or fails.
template <std::size_t N>
bool textRecordCall(const std::filesystem::path& path, int16_t mode, int32_t& record, TextFileRule rule,
                    platform::FixedText<N>& buffer) {
    if (mode == DeleteFile) {
        platform::RecordFile::remove(path);
        return true;
    }
    const platform::RecordFile::Open how = textFileOpen(mode, rule);
    platform::RecordFile file(path, platform::blankText(N), how);
    return textRecordOnFile(file, path, how == platform::RecordFile::Open::CreateIfMissing, mode, record, rule, buffer);
}

// The same on the file of a drive path, opened without resolving the path on the disk first
// (openDriveFile).
template <std::size_t N>
bool textRecordCall(const platform::DrivePath& drive, int16_t mode, int32_t& record, TextFileRule rule,
                    platform::FixedText<N>& buffer) {
    if (mode == DeleteFile) return textRecordCall(platform::hostPath(drive.text), mode, record, rule, buffer);
    // The blank record of this length, made once (the routines open their files at every call).
    static const std::vector<uint8_t> blank = platform::blankText(N);
    const platform::RecordFile::Open how = textFileOpen(mode, rule);
    std::filesystem::path opened;
    platform::RecordFile file = platform::openDriveFile(drive, blank, how, opened);
    return textRecordOnFile(file, opened, how == platform::RecordFile::Open::CreateIfMissing, mode, record, rule,
                            buffer);
}

}  // namespace tinctor::engine
