/*
 * Keeps the search state and the mixture-reuse switch as single instances; a search holds the run
 * guard while it polls for a stop.
 */
#include "engine/state/search_control.h"

#include "platform/vector_state.h"

namespace tinctor::engine {

SearchControl& searchControl() {
    static SearchControl state;
    return state;
}

MixtureReuse& mixtureReuse() {
    static MixtureReuse reuse;
    return reuse;
}

bool pumpAndTestStop() {
    SearchControl& c = searchControl();
    if (c.PumpEvents) {
        c.PumpEvents();
        platform::clearUpperVectorState();  // the window code that ran may leave them in use
    }
    // Both kinds share the limit: 3,000,000 shape and 2,000,000 colour evaluations together end
    // the search.
    const int64_t made = c.LastCounts.shapeEvaluations + c.LastCounts.colourEvaluations;
    return c.StopRequested || made >= MaxEvaluationsPerSearch;
}

SearchRun::SearchRun() : acquired_(!searchControl().Running) {
    if (!acquired_) return;
    SearchControl& c = searchControl();
    c.Running = true;
    platform::clearUpperVectorState();  // see platform/vector_state.h
    c.StopRequested = false;
    // Cleared at the start, so the last search's counts stay readable after it ends.
    c.LastCounts = SearchCounts{};
}

SearchRun::~SearchRun() {
    if (acquired_) searchControl().Running = false;
}

}  // namespace tinctor::engine
