#pragma once
// An action that waits for the next event pump of a calculation (ui/timer.h).
#include <functional>

namespace tinctor::ui {

// Runs `action` once, inside the next pump (doEvents or doEventsNow, which then pumps
// whatever the time since the last pump), as an event let through there would run. Tests
// use it to click during a calculation however fast the calculation ends.
void atNextPump(std::function<void()> action);

}  // namespace tinctor::ui
