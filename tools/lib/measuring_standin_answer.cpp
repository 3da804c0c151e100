// One answer of the stand-in measuring program.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "colour/measurement_exchange.h"
#include "platform/file_lock.h"
#include "platform/record_file.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::tools {
namespace {

using colour::MeasurementRecord;
using colour::MeasurementRecordBytes;

// The whole text must be a number within low..high; otherwise the fallback is taken, and an
// out-of-range value is not clamped. With the record switch (fallback 2, range 0 to 100), "101"
// and "5x" both give 2, and so does an empty variable.
int numberFromEnvironment(const char* name, int fallback, int low, int high) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) return fallback;
    return static_cast<int>(value);
}

// Record numbers start at 1, so the last record has the number that equals the record count.
MeasurementRecord readRecord(const platform::RecordFile& file, int32_t n) {
    std::vector<uint8_t> bytes(MeasurementRecordBytes, 0);
    file.read(n, bytes);
    return colour::decodeMeasurementRecord(bytes);
}

// The curve that was sent in a slot, echoed back: elements 1-31 only.
MeasurementRecord echoOf(const MeasurementRecord& sent) {
    MeasurementRecord echo;
    for (int i = 1; i <= 31; ++i) echo[i] = sent[i];
    return echo;
}

// All answer records in one write at the end of the file, so that a reader never sees one
// slot without the other.
bool appendInOneWrite(const std::filesystem::path& file, const std::vector<MeasurementRecord>& records) {
    std::vector<uint8_t> bytes(records.size() * MeasurementRecordBytes, 0);
    for (std::size_t i = 0; i < records.size(); ++i)
        colour::encodeMeasurementRecord(records[i],
                                        platform::Bytes(bytes).subspan(i * MeasurementRecordBytes, MeasurementRecordBytes));
    // Without O_CREAT a missing file is a failure and none is created; O_APPEND puts the bytes at
    // whatever the end is when the write runs.
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t put;
    // Only a write interrupted before it put anything down is repeated. A partial one is not
    // continued, and the size comparison below reports it as failed.
    do {
        put = ::write(fd, bytes.data(), bytes.size());
    } while (put < 0 && errno == EINTR);
    ::close(fd);
    return put == static_cast<ssize_t>(bytes.size());
}

}  // namespace

StandinSwitches standinSwitchesFromEnvironment(const std::filesystem::path& programFolder) {
    StandinSwitches s;
    s.slowMs = numberFromEnvironment("TINCTOR_MEASURE_SLOW_MS", 0, 0, 3600 * 1000);
    s.silent = numberFromEnvironment("TINCTOR_MEASURE_SILENT", 0, 0, 1) == 1;
    s.answerRecords = numberFromEnvironment("TINCTOR_MEASURE_RECORDS", 2, 0, 100);
    const char* queue = std::getenv("TINCTOR_MEASURE_QUEUE");
    s.queue = queue && *queue ? std::filesystem::path(queue) : programFolder / DefaultQueueFolder;
    return s;
}

StandinOutcome answerRequest(const StandinSwitches& switches) {
    const std::filesystem::path file = colour::exchangeFilePath();
    if (!platform::RecordFile::exists(file)) return StandinOutcome::NoExchangeFile;
    // Held until the answer is on file: nobody appends between the check and the answer.
    platform::FileLock lock(file, platform::FileLock::Kind::Exclusive, 5000);
    if (!lock.held()) return StandinOutcome::Busy;

    platform::RecordFile exchange(file, std::vector<uint8_t>(MeasurementRecordBytes, 0),
                                  platform::RecordFile::Open::ReadOnly);
    const int64_t length = exchange.byteLength();
    // The request is the last record and the curves of the two slots stand before it, so three
    // whole records are the least that can be answered: request in record 3, slots in 1 and 2.
    if (length % static_cast<int64_t>(MeasurementRecordBytes) != 0 ||
        length < 3 * static_cast<int64_t>(MeasurementRecordBytes))
        return StandinOutcome::NoRequest;
    const auto count = static_cast<int32_t>(length / static_cast<int64_t>(MeasurementRecordBytes));
    const MeasurementRecord request = readRecord(exchange, count);
    if (!colour::isRequestRecord(request)) return StandinOutcome::NoRequest;

    auto measurement = oldestQueuedMeasurement(switches.queue);
    if (!measurement) return StandinOutcome::EmptyQueue;
    MeasurementRecord measured;
    for (int i = 1; i <= 31; ++i) measured[i] = measurement->hundredths[static_cast<std::size_t>(i - 1)];
    if (measured[3] < 1) measured[3] = 1;  // so that the curve counts as present
    // Has to come before the answer is put together: it writes the archive number into `measured`,
    // and the answer holds a copy of that record.
    archiveMeasurement(StandinDataRoot, measured, platform::clock().now());

    // The answer keeps the slot order of the request: 2 in element 40 puts the measurement second
    // and echoes the first curve, any other value puts it first and echoes the second.
    const bool sampleSlot = request[40] == 2;
    std::vector<MeasurementRecord> answer = {
        sampleSlot ? echoOf(readRecord(exchange, count - 2)) : measured,
        sampleSlot ? measured : echoOf(readRecord(exchange, count - 1)),
    };
    // The switch sets the final length: 1 cuts off the second slot, 0 leaves nothing to append,
    // and 5 adds three default records behind the two slots.
    answer.resize(static_cast<std::size_t>(switches.answerRecords), MeasurementRecord{});
    if (!appendInOneWrite(file, answer)) return StandinOutcome::WriteFailed;
    // Comes after the write, so that a failed one leaves the file in the queue for the next
    // request.
    markTaken(*measurement);
    return StandinOutcome::Answered;
}

}  // namespace tinctor::tools
