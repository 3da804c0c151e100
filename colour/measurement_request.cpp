/*
 * Carries one measurement through the exchange file as a small state machine. Sending clears the
 * last result, trims an overlong file, appends three records and starts the program; each tick
 * then compares the file length with the record count noted at sending, and either takes two
 * answer records, keeps waiting or gives up. The slots are filled only on the way to Answered, and
 * each way of giving up blanks them.
 */
#include "colour/measurement_request.h"

#include <array>
#include <chrono>

#include "colour/measurement_exchange.h"
#include "platform/process.h"

namespace tinctor::colour {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

MeasurementRecord curveRecord(const Curve* curve) {
    MeasurementRecord record;
    if (curve) putRecordCurve(record, *curve);
    return record;
}

}  // namespace

MeasurementRequest::MeasurementRequest(MeasurementRequestOptions options) : options_(std::move(options)) {
    // Empty functions are replaced here, so later calls need no test for them.
    if (!options_.seconds) options_.seconds = steadySeconds;
    if (!options_.startProgram)
        options_.startProgram = [](int& pid) { return platform::startDetached(measuringProgramPath(), pid); };
    if (!options_.programRunning) options_.programRunning = [](int pid) { return platform::isRunning(pid); };
}

void MeasurementRequest::giveUp(GiveUpReason why) {
    state_ = MeasureState::GaveUp;
    reason_ = why;
    standard_ = MeasurementRecord{};
    sample_ = MeasurementRecord{};
}

bool MeasurementRequest::send(int16_t mode, const Curve* standardSlot, const Curve* sampleSlot, int16_t element3) {
    if (waiting()) return true;
    state_ = MeasureState::Idle;
    reason_ = GiveUpReason::None;
    standard_ = MeasurementRecord{};
    sample_ = MeasurementRecord{};
    start_ = 0;
    pid_ = 0;

    int32_t count = 0;
    MeasurementExchangeFile(ExchangeCount, count);
    if (count != ExchangeFailed && count > options_.deleteAboveRecords) {
        int32_t ignored = 0;
        // The delete's own status is ignored; the recount decides. If the file still holds too
        // many records, the request is refused instead of being appended.
        MeasurementExchangeFile(ExchangeDelete, ignored);
        MeasurementExchangeFile(ExchangeCount, count);
        if (count > options_.deleteAboveRecords) count = ExchangeFailed;
    }
    if (count == ExchangeFailed) {
        giveUp(GiveUpReason::FileUnusable);
        return false;
    }

    // The three records follow one another in one write, or the answer would pair with the
    // wrong request; a kill leaves all three or none.
    const std::array<MeasurementRecord, 3> records = {curveRecord(standardSlot), curveRecord(sampleSlot),
                                                      requestRecord(mode, element3)};
    const int32_t request = appendExchangeRecords(records);
    if (request == ExchangeFailed) {
        giveUp(GiveUpReason::FileUnusable);
        return false;
    }
    // With 30 records already there, the request becomes records 31 to 33 and start_ is 33, so the
    // answers are expected as 34 and 35.
    start_ = request;

    // The program starts only once the request is in the file. If it fails to start, the three
    // records stay there and the next request simply counts on from them.
    if (!options_.startProgram(pid_)) {
        giveUp(GiveUpReason::NotStarted);
        return false;
    }
    state_ = MeasureState::Waiting;
    sentAt_ = options_.seconds();
    return true;
}

bool MeasurementRequest::tryTakeAnswer(int32_t count) {
    int32_t n = count - 1;
    MeasurementExchangeFile(ExchangeRead, n);
    if (n == ExchangeFailed) return false;
    // Copied because the next read overwrites the shared ExchangeRecord. The members change only
    // after both reads succeed, so a failed read leaves the request waiting for another tick.
    const MeasurementRecord standard = measurementExchange().ExchangeRecord;
    n = count;
    MeasurementExchangeFile(ExchangeRead, n);
    if (n == ExchangeFailed) return false;
    standard_ = standard;
    sample_ = measurementExchange().ExchangeRecord;
    state_ = MeasureState::Answered;
    return true;
}

MeasureState MeasurementRequest::tick() {
    if (!waiting()) return state_;
    // Asked before the file is looked at: whatever the program wrote before it ended is seen.
    const bool running = options_.programRunning(pid_);
    const int64_t length = measurementExchangeLength();
    // While the file is busy nothing can be concluded from it, not even from an ended program;
    // only the time limit applies on such a tick.
    if (length != ExchangeFailed) {
        const int64_t whole = length / static_cast<int64_t>(MeasurementRecordBytes);
        // With start_ at 33, 2870 bytes are exactly 35 records and can be taken; 2900 bytes also
        // give 35 whole records, but the 30 left over mean waiting.
        const bool complete = length % static_cast<int64_t>(MeasurementRecordBytes) == 0;
        if (whole < start_) {
            giveUp(GiveUpReason::FileShrank);
            return state_;
        }
        if (whole > static_cast<int64_t>(start_) + 2) {
            giveUp(GiveUpReason::WrongAnswer);
            return state_;
        }
        if (whole == static_cast<int64_t>(start_) + 2 && complete && tryTakeAnswer(start_ + 2)) return state_;
        if (!running) {
            giveUp(GiveUpReason::ProgramEnded);
            return state_;
        }
    }
    // Tested last, so an answer found on this tick wins over the limit.
    if (options_.seconds() - sentAt_ >= options_.timeLimitSeconds) giveUp(GiveUpReason::TimeLimit);
    return state_;
}

void MeasurementRequest::cancel() {
    // An answer already taken, or an earlier reason for giving up, is left alone.
    if (waiting()) giveUp(GiveUpReason::Cancelled);
}

}  // namespace tinctor::colour
