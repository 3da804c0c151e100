#pragma once
// The measurement exchange file c:\rrr41.rrr, shared with the measuring program: 82-byte
// measurement records, appended by the system (two curve records and a request) and by the
// measuring program (the two answer records), never rewritten, until a window deletes it.
// Record counts are 32-bit, so the file stays usable however long it grows.
#include <cstdint>
#include <filesystem>
#include <span>

#include "colour/measurement_record.h"

namespace tinctor::colour {

// The measurement exchange module: the one record buffer through which the exchange file
// and the measurement archive are read and written.
struct MeasurementExchange {
    MeasurementRecord ExchangeRecord;
    void reset();
};
MeasurementExchange& measurementExchange();

enum ExchangeOp : int16_t {
    ExchangeCount = 0,   // n := record count
    ExchangeRead = 1,    // read record n into ExchangeRecord
    ExchangeAppend = 2,  // append ExchangeRecord as count + 1, n := its number
    ExchangeDelete = 3,  // delete the file
};

// Each call opens the file, acts and closes it. n becomes ExchangeFailed (-999) when the
// file is busy (the measuring program holds it while it answers) or unreachable, when a
// record to read is below 1 or past the end (ExchangeRecord is then blank), or when the op
// is unknown. A missing file counts 0 records and is not created by a count or a read.
void MeasurementExchangeFile(int16_t op, int32_t& n);

// Appends `records` as count + 1, count + 2, ... in one positioned write under the file's lock
// (the bytes of as many appends one after another): a request's records land together, and
// nothing appends between them. Gives the number of the last, or ExchangeFailed (nothing
// written). ExchangeRecord is left holding the last record, as after its own append.
int32_t appendExchangeRecords(std::span<const MeasurementRecord> records);

// Length of the exchange file in bytes (0 when missing), or ExchangeFailed when it is busy
// or unreachable: the poll takes an answer only when this is a whole number of records.
int64_t measurementExchangeLength();

std::filesystem::path exchangeFilePath();     // c:\rrr41.rrr
std::filesystem::path measuringProgramPath();  // d:\dozi\hk4700B.exe

}  // namespace tinctor::colour
