#include "engine/recipes/correction_search.h"

#include <array>

#include "engine/state/search_control.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

namespace {

using Corrections = std::array<float, 10>;

Corrections corrections() {
    Corrections c{};
    for (int s = 1; s <= 9; ++s) c[static_cast<size_t>(s)] = shared().RecipeConcentrations[s];
    return c;
}
void restore(const Corrections& c) {
    for (int s = 1; s <= 9; ++s) shared().RecipeConcentrations[s] = c[static_cast<size_t>(s)];
}

// Keeps a flag of the model at 1 for the life of a search, on every exit path.
class FlagScope {
public:
    explicit FlagScope(int16_t& flag) : flag_(flag) { flag_ = 1; }
    ~FlagScope() { flag_ = 0; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int16_t& flag_;
};

// The search's table cache lives as long as the search.
class TablesScope {
public:
    explicit TablesScope(CorrectionModel& m) : m_(m) { fillIlluminantTables(m_); }
    ~TablesScope() { dropIlluminantTables(m_); }
    TablesScope(const TablesScope&) = delete;
    TablesScope& operator=(const TablesScope&) = delete;

private:
    CorrectionModel& m_;
};

bool outOfEvaluations(const CorrectionModel& m, int64_t start) {
    return m.Evaluations - start >= MaxEvaluationsPerSearch;
}

// Presses a button, and undoes it by putting back the corrections from before the press (a
// press of the opposite button would not land there when "-" was clamped).
struct Presser {
    CorrectionHooks& h;
    Corrections before{};
    void press(int index) {
        before = corrections();
        h.press(index);
    }
    void undo() {
        restore(before);
        h.evaluate();
    }
};

// One pass of the coarse search over the free slots; true when a trial was accepted.
bool coarsePass(CorrectionHooks& h, float step) {
    CorrectionModel& m = h.m;
    auto& s = shared();
    bool accepted = false;
    for (int slot = 1; slot <= 9; ++slot) {
        if (!freeSlot(m, slot)) continue;
        const float old = s.RecipeConcentrations[slot];
        s.RecipeConcentrations[slot] = m.PredictedStrength >= 100 ? old - step : old + step;
        const float line = m.LineDifference, strength = m.PredictedStrength;
        h.evaluate();
        if (!(m.LineDifference < line)) {
            s.RecipeConcentrations[slot] = old;
            m.LineDifference = line;
            m.PredictedStrength = strength;
            continue;
        }
        accepted = true;
        h.acceptedTrial();
        h.pump();
    }
    return accepted;
}

void rescaleStrength(CorrectionHooks& h) {
    CorrectionModel& m = h.m;
    if (!(m.PredictedStrength > 0.3f && m.PredictedStrength < 95 && m.LineDifference > 0 && m.LineDifference < 9)) return;
    const float factor = 100 / m.PredictedStrength;
    for (int s = 1; s <= 9; ++s) shared().RecipeConcentrations[s] *= factor;
    h.evaluate();
}

// The coarse search; false when it was stopped.
bool coarseSearch(CorrectionHooks& h, int64_t start) {
    CorrectionModel& m = h.m;
    const bool sample = dyedSamplePresent();
    for (float step = 0.2f; step > 0.000001f; step /= 2) {
        h.showStep(step, false);
        for (int pass = 0; pass < MaxRepeatsPerWalk; ++pass) {
            const bool accepted = coarsePass(h, step);
            h.pump();
            if (m.StopRequest == 1 || outOfEvaluations(m, start)) return false;
            if (!accepted) break;
        }
        rescaleStrength(h);
        if (!sample) rescaleStrength(h);
        h.pump();
    }
    return true;
}

// One refinement of the fine search at the current step.
void refine(CorrectionHooks& h, int64_t start) {
    CorrectionModel& m = h.m;
    Presser p{h};
    // All slots together, up, then (when up never helped) down.
    bool improved = false;
    h.buttonColour(24, 11);
    for (int n = 0; n < MaxRepeatsPerWalk && !outOfEvaluations(m, start); ++n) {
        const float e0 = m.ChosenDeltaE, c0 = m.ChromaticDifference;
        p.press(24);
        if (m.ChosenDeltaE >= e0 || m.ChromaticDifference > c0) break;
        improved = true;
    }
    p.undo();
    h.buttonColour(24, 7);
    if (!improved) {
        h.buttonColour(27, 11);
        for (int n = 0; n < MaxRepeatsPerWalk && !outOfEvaluations(m, start); ++n) {
            const float e0 = m.ChosenDeltaE, c0 = m.ChromaticDifference;
            p.press(27);
            if (!(m.ChosenDeltaE < e0 && m.ChromaticDifference <= c0)) break;
        }
        p.undo();
        h.buttonColour(27, 7);
    }
    // Slot by slot, in sweeps, on the free slots only.
    for (int sweep = 0; sweep < 10; ++sweep) {
        bool changed = false;
        for (int slot = 1; slot <= 9; ++slot) {
            if (!freeSlot(m, slot)) continue;
            h.buttonColour(slot, 11);
            bool up = false;
            for (int n = 0; n < MaxRepeatsPerWalk && !outOfEvaluations(m, start); ++n) {
                const float e0 = m.ChosenDeltaE;
                p.press(slot);
                if (!(m.ChosenDeltaE < e0)) break;
                up = changed = true;
            }
            p.undo();
            h.buttonColour(slot, 7);
            h.buttonColour(slot + 9, 11);
            if (!up) {
                for (int n = 0; n < MaxRepeatsPerWalk && !outOfEvaluations(m, start); ++n) {
                    const float e0 = m.ChosenDeltaE;
                    p.press(slot + 9);
                    if (!(m.ChosenDeltaE < e0)) break;
                    changed = true;
                }
                p.undo();
            }
            h.buttonColour(slot + 9, 7);
        }
        if (!changed) break;
    }
}

}  // namespace

platform::Bounded<float, 1, 9> CorrectionHooks::usedAmounts() const { return shared().DyedConcentrations; }

void CorrectionHooks::clearAll() {
    P1111(m, usedAmounts(), levelPickMode());
    for (int s = 1; s <= 9; ++s) shared().RecipeConcentrations[s] = 0;
    evaluate();
}

void pp0000(CorrectionHooks& h) {
    CorrectionModel& m = h.m;
    FlagScope running(m.FineSearchRunning);
    const float kept = m.CorrectionStep;
    const int64_t start = m.Evaluations;
    // The stop request is cleared where the whole search starts (P0000): one that arrived
    // while the coarse search ended must still be seen here.
    // The figures must belong to the corrections as they stand (the coarse search puts back a
    // rejected trial's corrections without evaluating them again).
    h.evaluate();
    struct StepBack {
        CorrectionModel& m;
        float kept;
        ~StepBack() { m.CorrectionStep = kept; }
    } stepBack{m, kept};
    for (m.CorrectionStep = 0.006f; m.CorrectionStep > 0.000001f; m.CorrectionStep /= 2) {
        if (m.StopRequest == 1 || outOfEvaluations(m, start)) break;
        h.showStep(m.CorrectionStep, true);
        h.pump();
        refine(h, start);
    }
}

bool P0000(CorrectionHooks& h) {
    SearchRun run;
    if (!run.acquired()) return false;
    CorrectionModel& m = h.m;
    FlagScope running(m.SearchRunning);
    m.StopRequest = 0;
    prepareCurves(m);
    TablesScope tables(m);
    const int64_t start = m.Evaluations;
    h.clearAll();
    const int16_t method = m.SearchMethod;
    m.SearchMethod = 1;
    m.DisplayOn = m.FastMode == 1 ? 0 : 1;
    struct DisplayBack {
        CorrectionModel& m;
        int16_t method;
        ~DisplayBack() {
            m.DisplayOn = 1;
            m.SearchMethod = method;
        }
    } back{m, method};
    const bool completed = coarseSearch(h, start);
    m.SearchMethod = method;
    // A stop during the coarse passes, or one that arrived with the coarse search's last
    // event pump (a stop click, or an END or confirm deferred until the search ends), ends
    // the whole search: the fine search does not start.
    if (method == 0 && completed && m.StopRequest == 0) pp0000(h);
    m.DisplayOn = 1;
    h.evaluate();
    h.pump();
    return true;
}

}  // namespace tinctor::engine
