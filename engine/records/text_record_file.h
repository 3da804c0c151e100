#pragma once
// The access routine shape shared by every file of plain text records (settings store,
// K/S factor sets, K/S options, phrase and candidate lists, combination list): open,
// pre-size when it holds no record, carry out the mode, close.
#include <cstdint>
#include <filesystem>

#include "platform/fixed_text.h"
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
    const bool mayCreate = rule.readsCreate || mode == WriteRecord;
    platform::RecordFile file(path, platform::blankText(N),
                              mayCreate ? platform::RecordFile::Open::CreateIfMissing
                                        : platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) {
        if (!mayCreate && !platform::RecordFile::exists(path)) {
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

}  // namespace tinctor::engine
