/*
 * Keeps one search state for the program and lets one search at a time hold it; the holder polls
 * for a stop between rounds.
 */
#include "engine/search_control.h"

namespace tinctor::engine {

SearchControl& searchControl() {
    static SearchControl state;
    return state;
}

bool pumpAndTestStop() {
    SearchControl& c = searchControl();
    if (c.PumpEvents) c.PumpEvents();
    const int64_t made = c.LastCounts.shapeEvaluations + c.LastCounts.colourEvaluations;
    return c.StopRequested || made >= MaxEvaluationsPerSearch;
}

SearchRun::SearchRun() : acquired_(!searchControl().Running) {
    if (!acquired_) return;
    SearchControl& c = searchControl();
    c.Running = true;
    c.StopRequested = false;
    c.LastCounts = SearchCounts{};
}

SearchRun::~SearchRun() {
    // A refused guard must not clear the flag of the search still running.
    if (acquired_) searchControl().Running = false;
}

}  // namespace tinctor::engine
