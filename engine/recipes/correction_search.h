#pragma once
// The correction window's automatic search (P0000): a coarse step search on the free slots
// that lowers LineDifference, with a strength rescaling after every step size, and in the
// illuminant method the fine search (pp0000) that lowers ChosenDeltaE by pressing the ±
// buttons, first all slots together, then slot by slot. The window takes part through its
// hooks (evaluation with its displays, its button handler, the event pump); the plain hooks
// evaluate without any display, for tests and benchmarks.
#include "engine/recipes/correction_model.h"

namespace tinctor::engine {

class CorrectionHooks {
public:
    explicit CorrectionHooks(CorrectionModel& model) : m(model) {}
    virtual ~CorrectionHooks() = default;
    // P3333: evaluate the current corrections (the window also shows the result).
    virtual void evaluate() { evaluateCorrections(m); }
    // A ± button of the window (indices as pressCorrection), followed by an evaluation.
    virtual void press(int index) {
        pressCorrection(m, index);
        evaluate();
    }
    // The CLS button: the initial evaluation, corrections 0, an evaluation.
    virtual void clearAll();
    // Lets pending window events through.
    virtual void pump() {}
    // The corrections changed by an accepted trial, a step size, a button's look.
    virtual void acceptedTrial() {}
    virtual void showStep(float /*step*/, bool /*fine*/) {}
    virtual void buttonColour(int /*index*/, int /*paletteColour*/) {}
    // The used amounts as the window shows them (the initial evaluation reads them).
    virtual platform::Bounded<float, 1, 9> usedAmounts() const;
    virtual bool levelPickMode() const { return false; }

    CorrectionModel& m;
};

// P0000. Returns false (changing nothing) when another engine search is running.
bool P0000(CorrectionHooks& hooks);
// pp0000 (called by P0000 in the illuminant method).
void pp0000(CorrectionHooks& hooks);

}  // namespace tinctor::engine
