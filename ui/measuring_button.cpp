/*
 * Carries one measurement request from click to outcome, with the poll timer driving it.
 * startMeasurement replaces the caller's request and starts the timer, whose ticks go to
 * pollMeasurement until the request stops waiting. A click while one waits belongs to
 * cancelWaitingMeasurement, and its false return tells the caller that nothing was waiting.
 */
#include "ui/measuring_button.h"

#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal_reason.h"

namespace tinctor::ui {

bool cancelWaitingMeasurement(colour::MeasurementRequest* request, Timer& poll, QWidget& button) {
    if (!request || !request->waiting()) return false;
    request->cancel();
    poll.setInterval(0);
    refuse(button, {MeasurementCancelledText, {}});
    return true;
}

bool startMeasurement(std::unique_ptr<colour::MeasurementRequest>& request,
                      const colour::MeasurementRequestOptions& options, int16_t mode, Timer& poll, QWidget& button,
                      std::optional<int> waitingColour) {
    // The new request is built first, then the assignment destroys the one held before.
    request = std::make_unique<colour::MeasurementRequest>(options);
    if (!request->send(mode)) {
        refuse(button, {MeasurementNotSentText, {}});
        return false;
    }
    if (waitingColour) setBackColour(&button, qb(*waitingColour));
    poll.setInterval(10);
    return true;
}

MeasurementPoll pollMeasurement(colour::MeasurementRequest* request, Timer& poll, QWidget& button,
                                bool (*slotTaken)(const colour::MeasurementRecord&)) {
    // A tick that finds no waiting request stops the timer and reports Pending, so the caller has
    // no outcome to handle.
    if (!request || !request->waiting()) {
        poll.setInterval(0);
        return MeasurementPoll::Pending;
    }
    const colour::MeasureState state = request->tick();
    if (state == colour::MeasureState::Waiting) return MeasurementPoll::Pending;
    poll.setInterval(0);
    // slotTaken is called only for an answered request.
    if (state != colour::MeasureState::Answered || !slotTaken(request->standardSlot())) {
        refuse(button, {MeasurementMissedText, {}});
        return MeasurementPoll::Refused;
    }
    return MeasurementPoll::Answered;
}

}  // namespace tinctor::ui
