#pragma once
// The measuring button of a window that measures one standard: the click that sends a request
// or, while one waits, cancels it, and the 10 ms poll that ends it. Written once for the
// measuring windows; what a window does with an answer stays in the window.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "colour/measurement_request.h"
#include "ui/timer.h"

namespace tinctor::ui {

// The second click: when a request is waiting it is cancelled (nothing taken), the poll
// stops and the button shows the refusal colour; returns whether it did so.
bool cancelWaitingMeasurement(colour::MeasurementRequest* request, Timer& poll, QWidget& button);

// A new request in `mode`: a request that gives up at once leaves the button in the refusal
// colour and returns false; otherwise the button takes `waitingColour` when given (it stays
// usable, so that a second click can cancel) and the poll starts.
bool startMeasurement(std::unique_ptr<colour::MeasurementRequest>& request,
                      const colour::MeasurementRequestOptions& options, int16_t mode, Timer& poll, QWidget& button,
                      std::optional<int> waitingColour);

enum class MeasurementPoll {
    Pending,   // still waiting, or nothing to poll
    Answered,  // ended with the standard's slot taken
    Refused,   // ended without an answer, or with an answer `slotTaken` rejects: refusal colour
};

// One tick of the poll; the poll stops once the request is no longer waiting.
MeasurementPoll pollMeasurement(colour::MeasurementRequest* request, Timer& poll, QWidget& button,
                                bool (*slotTaken)(const colour::MeasurementRecord&));

}  // namespace tinctor::ui
