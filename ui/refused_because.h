#pragma once
// A refusal found deep in a handler's work (inside a step, a routine several handlers share),
// thrown so that nothing after it runs: the window's guarded() shows `reason` on the control that
// was used, as refuse(control, reason) would, instead of the reason of a handler that failed.
#include <stdexcept>
#include <string>

#include "ui/refusal_reason.h"

namespace tinctor::ui {

class RefusedBecause : public std::runtime_error {
public:
    explicit RefusedBecause(Reason why)
        : std::runtime_error("refused: text " + std::to_string(why.text) + (why.detail.empty() ? "" : " " + why.detail)),
          reason(std::move(why)) {}
    Reason reason;
};

}  // namespace tinctor::ui
