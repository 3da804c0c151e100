#pragma once
// One measurement request of a measuring window, written once for all of them. send()
// appends the two curve records and the request record to the exchange file and starts the
// measuring program; the window's 10 ms timer then calls tick() until the request is no
// longer waiting. The answer is taken only when the file has grown by exactly the two answer
// records and its length is a whole number of records; otherwise the request gives up, and a
// given-up request has taken nothing. No window toolkit here: the timer is the window's.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "colour/curve.h"
#include "colour/measurement_record.h"

namespace tinctor::colour {

enum class MeasureState {
    Idle,      // nothing sent yet
    Waiting,   // request sent, program started: keep ticking
    Answered,  // the two answer slots have been read
    GaveUp,    // nothing taken: buttons back, refusal colour
};

enum class GiveUpReason {
    None,
    FileUnusable,  // the exchange file could not be counted, cleared or appended to
    NotStarted,    // the measuring program is missing or could not be started
    ProgramEnded,  // the program ended without answering
    FileShrank,    // the file holds fewer records than the request made
    WrongAnswer,   // the file grew by anything but the two answer records
    TimeLimit,     // no answer within the time limit
    Cancelled,     // a second click on the measuring button
};

struct MeasurementRequestOptions {
    // A window deletes the exchange file at the start of its request when it holds more.
    int32_t deleteAboveRecords = 10000;
    double timeLimitSeconds = 120.0;
    // Seconds on a steady clock; the default is the system's steady clock.
    std::function<double()> seconds;
    // Starts the measuring program detached and gives its process id; by default
    // platform::startDetached on measuringProgramPath().
    std::function<bool(int& pid)> startProgram;
    // Whether the started program still runs; by default platform::isRunning.
    std::function<bool(int pid)> programRunning;
};

class MeasurementRequest {
public:
    explicit MeasurementRequest(MeasurementRequestOptions options = {});

    // Sends a request in `mode` (element 40). The curve records carry `standardSlot` and
    // `sampleSlot` where given (the curve that is not being measured), else zeros; `element3`
    // goes into element 3 of the request record. Returns false when the request gave up at
    // once (file unusable, program not started); a request already waiting is left alone.
    bool send(int16_t mode, const Curve* standardSlot = nullptr, const Curve* sampleSlot = nullptr,
              int16_t element3 = 0);

    // One poll of the exchange file; returns the state afterwards. Does nothing unless waiting.
    MeasureState tick();

    // Ends a waiting request without taking anything (the second click).
    void cancel();

    MeasureState state() const { return state_; }
    bool waiting() const { return state_ == MeasureState::Waiting; }
    GiveUpReason reason() const { return reason_; }
    int32_t requestStart() const { return start_; }  // record count the request's records made
    int programId() const { return pid_; }

    // The answer (valid when Answered; blank otherwise): the standard's slot (record n - 1)
    // and the dyed sample's slot (record n).
    const MeasurementRecord& standardSlot() const { return standard_; }
    const MeasurementRecord& sampleSlot() const { return sample_; }

private:
    void giveUp(GiveUpReason why);
    bool tryTakeAnswer(int32_t count);

    MeasurementRequestOptions options_;
    MeasureState state_ = MeasureState::Idle;
    GiveUpReason reason_ = GiveUpReason::None;
    int32_t start_ = 0;
    int pid_ = 0;
    double sentAt_ = 0.0;
    MeasurementRecord standard_, sample_;
};

// The element-3 tests of the measuring windows: whether an answer slot is taken.
inline bool slotHasCurve(const MeasurementRecord& slot) { return slot[3] >= 1; }      // 1 or more
inline bool slotIsNotEmpty(const MeasurementRecord& slot) { return slot[3] != 0; }    // not 0

}  // namespace tinctor::colour
