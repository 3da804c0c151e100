#pragma once
// The access routine shape of the binary record files of the search, list and library files:
// open, bring the file to its fixed size, carry out the mode through the record's codec, close.
#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/records/record_batch.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "platform/record_file.h"

namespace tinctor::engine {

struct RecordFileRule {
    int32_t fullSize = 0;          // records the file holds after the open; 0 = as it is
    int32_t maxRecord = INT32_MAX;  // largest record a write accepts
};

// Brings a file just opened to `records` blank records when it holds fewer, keeping those it
// holds. The length is the open's own look (lengthSinceOpen): a file at its size is not
// looked at again.
inline int32_t extendToSize(platform::RecordFile& file, int32_t records) {
    const int64_t length = file.lengthSinceOpen();
    if (records > 0 && length == 0) return file.presize(records);
    if (records > 0 && length < static_cast<int64_t>(records) * static_cast<int64_t>(file.recordLength())) {
        file.write(records, file.blankRecord());
        return file.count();
    }
    return platform::recordCountOf(length, file.recordLength());
}

// Modes 0-3 on a file of `Record`s through `buffer`. Mode 0 writes the count into `record`;
// modes 1 and 2 act for record >= 1 (a read past the end gives the blank record); a write of
// record < 1 or beyond the rule's largest is refused. Returns false when the file cannot be
// opened, or a write is refused or fails.
template <class Record>
bool typedRecordCall(const std::filesystem::path& path, int16_t mode, int32_t& record, RecordFileRule rule,
                     Record& buffer) {
    if (mode == DeleteFile) {
        platform::RecordFile::remove(path);
        return !path.empty() && !platform::RecordFile::exists(path);
    }
    platform::RecordFile file(path, codec::blankImage<Record>());
    if (!file.ok()) return false;
    const int32_t count = extendToSize(file, rule.fullSize);
    std::array<uint8_t, Record::Size> image{};
    switch (mode) {
        case CountRecords:
            record = count;
            return true;
        case ReadRecord:
            if (record < 1) return true;  // nothing read, the buffer keeps what it held
            file.read(record, image);
            buffer = Record::decode(image);
            return true;
        case WriteRecord:
            buffer.encode(image);
            return file.write(record, image, rule.maxRecord);
        default:
            return true;
    }
}

// Record `record` of the file at `path` := `value`, staged into `batch` as typedRecordCall's
// write would leave it (the file brought to the rule's size first): the records of one action
// land together (engine/records/record_batch.h).
template <class Record>
void putTypedRecord(RecordBatch& batch, const std::filesystem::path& path, int32_t record, RecordFileRule rule,
                    const Record& value) {
    std::array<uint8_t, Record::Size> image{};
    value.encode(image);
    batch.put(path, record, image, codec::blankImage<Record>(), {0, rule.fullSize, rule.maxRecord});
}

}  // namespace tinctor::engine
