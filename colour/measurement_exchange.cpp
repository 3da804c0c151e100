/*
 * Counts, reads, appends to and deletes the file through which measurements pass to and from the
 * measuring program. Each operation opens the file anew and works under a FileLock, shared for
 * looking and exclusive for changing, that ends with the call. Single records travel through the
 * one ExchangeRecord of measurementExchange(): a read overwrites it and an append writes it out.
 * ExchangeFailed reports a file that is locked or cannot be used, while a missing file counts as
 * empty.
 */
#include "colour/measurement_exchange.h"

#include <array>
#include <span>
#include <system_error>
#include <vector>

#include "platform/file_lock.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::colour {
namespace {

using platform::FileLock;
using platform::RecordFile;

// A count or a read gives up at once when the measuring program holds the file: the poll
// simply tries again on its next tick. Changes wait a little, as the program's answer is
// one short write.
constexpr int ChangeWaitMs = 200;

std::vector<uint8_t> blankMeasurement() { return std::vector<uint8_t>(MeasurementRecordBytes, 0); }

bool isFile(const std::filesystem::path& file) { return RecordFile::exists(file); }

// A missing file gives 0 but a locked or unopenable one ExchangeFailed, so the caller can tell
// "nothing there" from "try again".
int32_t countRecords(const std::filesystem::path& file) {
    if (!isFile(file)) return 0;
    FileLock lock(file, FileLock::Kind::Shared);
    if (!lock.held()) return ExchangeFailed;
    RecordFile f(file, blankMeasurement(), RecordFile::Open::ReadOnly);
    return f.ok() ? f.count() : ExchangeFailed;
}

// Returns n itself on success. The target is blanked first, so after a failure it holds no earlier
// measurement.
int32_t readRecord(const std::filesystem::path& file, int32_t n, MeasurementRecord& into) {
    std::array<uint8_t, MeasurementRecordBytes> bytes{};
    into = decodeMeasurementRecord(bytes);
    if (n < 1 || !isFile(file)) return ExchangeFailed;
    FileLock lock(file, FileLock::Kind::Shared);
    if (!lock.held()) return ExchangeFailed;
    RecordFile f(file, blankMeasurement(), RecordFile::Open::ReadOnly);
    if (!f.read(n, bytes)) return ExchangeFailed;
    into = decodeMeasurementRecord(bytes);
    return n;
}

// Returns the number of the last record written: appending 3 records to a file of 4 writes records
// 5 to 7 and returns 7.
int32_t appendRecords(const std::filesystem::path& file, std::span<const MeasurementRecord> records) {
    if (file.empty() || records.empty()) return ExchangeFailed;
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed open just below.
    std::filesystem::create_directories(file.parent_path(), ec);
    RecordFile f(file, blankMeasurement(), RecordFile::Open::CreateIfMissing);
    if (!f.ok()) return ExchangeFailed;
    FileLock lock(file, FileLock::Kind::Exclusive, ChangeWaitMs);
    if (!lock.held()) return ExchangeFailed;
    std::vector<uint8_t> bytes(records.size() * MeasurementRecordBytes);
    for (std::size_t k = 0; k < records.size(); ++k)
        encodeMeasurementRecord(records[k], platform::Bytes(bytes.data() + k * MeasurementRecordBytes, MeasurementRecordBytes));
    // Worked out only once the exclusive lock is held, since the end of the file may move until
    // then. The 64-bit sum lets the range check come before the narrowing to a 32-bit record
    // number.
    const int64_t first = static_cast<int64_t>(f.count()) + 1;
    const int64_t last = first + static_cast<int64_t>(records.size()) - 1;
    if (last > INT32_MAX) return ExchangeFailed;
    return f.writeRun(static_cast<int32_t>(first), bytes) ? static_cast<int32_t>(last) : ExchangeFailed;
}

// A file that is already gone counts as deleted, so repeating the call does no harm.
int32_t deleteFile(const std::filesystem::path& file) {
    if (!isFile(file)) return 0;
    FileLock lock(file, FileLock::Kind::Exclusive, ChangeWaitMs);
    if (!lock.held()) return ExchangeFailed;
    return RecordFile::remove(file) ? 0 : ExchangeFailed;
}

}  // namespace

void MeasurementExchange::reset() { *this = MeasurementExchange{}; }

MeasurementExchange& measurementExchange() {
    static MeasurementExchange state;
    return state;
}

std::filesystem::path exchangeFilePath() { return platform::hostPath("c:\\rrr41.rrr"); }
std::filesystem::path measuringProgramPath() { return platform::hostPath("d:\\dozi\\hk4700B.exe"); }

void MeasurementExchangeFile(int16_t op, int32_t& n) {
    const std::filesystem::path file = exchangeFilePath();
    MeasurementRecord& buffer = measurementExchange().ExchangeRecord;
    if (file.empty()) {
        n = ExchangeFailed;
        return;
    }
    switch (op) {
        case ExchangeCount: n = countRecords(file); return;
        case ExchangeRead: n = readRecord(file, n, buffer); return;
        case ExchangeAppend: n = appendRecords(file, std::span<const MeasurementRecord>(&buffer, 1)); return;
        // Unlike the other operations, a successful delete leaves the caller's n as it was.
        case ExchangeDelete: n = deleteFile(file) == 0 ? n : ExchangeFailed; return;
        default: n = ExchangeFailed; return;
    }
}

// The last record of the batch becomes the ExchangeRecord even when the append then fails; an
// empty batch leaves it alone and returns ExchangeFailed.
int32_t appendExchangeRecords(std::span<const MeasurementRecord> records) {
    if (!records.empty()) measurementExchange().ExchangeRecord = records.back();
    return appendRecords(exchangeFilePath(), records);
}

// Measures bytes rather than whole records, under the same shared lock and with the same meaning
// of 0 and ExchangeFailed as the count.
int64_t measurementExchangeLength() {
    const std::filesystem::path file = exchangeFilePath();
    if (file.empty()) return ExchangeFailed;
    if (!isFile(file)) return 0;
    FileLock lock(file, FileLock::Kind::Shared);
    if (!lock.held()) return ExchangeFailed;
    RecordFile f(file, blankMeasurement(), RecordFile::Open::ReadOnly);
    return f.ok() ? f.byteLength() : ExchangeFailed;
}

}  // namespace tinctor::colour
