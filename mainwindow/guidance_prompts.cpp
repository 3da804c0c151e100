// The guidance prompts: every 10 ms the main window blinks the control of the user's next
// step in a 2-second cycle (measure, choose a mode, type the colour number, enter the dyed
// recipe, recalculate after a fixed-dye change), blinks the verdict and the highlighted
// evaluation labels in a second cycle, and runs a recalculation that an entry asked for once
// no calculation is running. Time comes from the program's clock (platform/clock.h), so tests
// step it. A colour is set only when it differs (ui::setBackColour), so an idle window
// repaints nothing between phase changes.
#include <cmath>

#include "colour/curve.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"
#include "platform/clock.h"
#include "ui/refusal.h"
#include "ui/timer.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

bool concentrationsEmpty(const MPPPM& w) {
    for (int i = 16; i <= 24; ++i)
        if (!trimmedText(w.Text1[i]).empty()) return false;
    return true;
}

// Steps 1-6: the prompt cycle. In the plain first second the prompt colour is grey, in the lit
// second light cyan.
void prompts(MPPPM& w, bool lit) {
    const auto& s = shared();
    const int prompt = lit ? 11 : 7;
    const bool standard = colour::isPresent(s.StandardReflectance), sample = colour::isPresent(s.BatchReflectance);
    if (w.FixedFlagsChanged == 1) {
        setBack(w.Command1[17], prompt);
        setBack(w.Label1[49], prompt);
    }
    int header = 11;
    if (w.WorkingMode != 0) {
        if (standard && sample && concentrationsEmpty(w)) header = prompt;  // enter the recipe dyed
    } else if (standard && sample) {
        setBack(w.Label1[20], lit ? 13 : 7);  // choose a mode: the two labels blink in turn
        setBack(w.Label1[57], lit ? 7 : 13);
    }
    setBack(w.Label1[5], header);
    // A refusal on the colour-number header (the left "Adjust" without one) is not blinked away.
    if ((standard || sample) && !ui::showsRefusalLook(w.Label1[24]))
        setBack(w.Label1[24], trimmedText(w.Text1[0]).empty() ? prompt : 11);
    // A measure button whose request gave up keeps its refusal colour.
    auto measurePrompt = [&](int button, int colour) {
        if (w.MeasureRefusalButton != button) setBack(w.Command1[button], colour);
    };
    if (!standard && !sample && s.NewJobState == 1) measurePrompt(7, prompt);
    if (!sample && s.NewJobState == 1 && w.AwaitingDyedSample == 1) {
        measurePrompt(5, prompt);
        measurePrompt(7, 7);
    }
}

// Steps 9-10: the verdict cycle, first second and second second.
void verdicts(MPPPM& w, bool first) {
    const int code = w.VerdictCode;
    if (code >= 1 && code <= 5) setBack(w.Label5[code - 1], first ? (code == 5 ? 12 : 9) : 0);
    const auto& h = w.EvaluationHighlights;
    if (h[1] == 12 && h[0] == 11) {  // a pass: all four blink light cyan
        for (int i : {12, 15, 14, 18}) setVerdictBack(w.Label1[i], first ? 11 : 7);
        return;
    }
    for (int i = 1; i <= 4; ++i) {
        if (h[i] <= 0 || !w.Label1.exists(h[i])) continue;
        const int lit = i == 1 ? h[0] : i == 4 ? h[5] : 13;
        setVerdictBack(w.Label1[h[i]], first ? lit : 7);
    }
}

}  // namespace

void MPPPM::Timer1_Timer() {
    const double now = platform::clock().secondsSinceMidnight();
    // A cycle restarts on the first tick more than 2 seconds after its start; the time of day
    // wrapping at midnight makes the difference large, so it restarts then too.
    const double e = std::abs(now - PromptCycleStart);
    if (e > 2) PromptCycleStart = now;
    prompts(*this, e >= 1);

    runDeferredRecalculation();

    const double e2 = std::abs(now - VerdictCycleStart);
    if (e2 > 2) VerdictCycleStart = now;
    verdicts(*this, e2 < 1);

    ui::doEvents();
}

}  // namespace tinctor::mainwindow
