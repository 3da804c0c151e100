#pragma once
// What every long engine search shares with the window layer: a hook that lets pending window
// events through between rounds (the window layer sets it to its doEvents; the engine knows
// no window toolkit), the stop flag that a STOP or END button sets, and the running flag that
// refuses a second search while one is under way. The running flag is taken and released only
// by SearchRun, a scope guard, so it is released on every exit path, an exception included.
#include <cstdint>
#include <functional>

namespace tinctor::engine {

// Evaluations made by the last search, counted by the search itself: shape evaluations (one
// mixture of the recipe rows and its K/S distance) and colour evaluations (a mixture turned
// into reflectance and compared in CIELAB). The benchmarks set their floors from these.
struct SearchCounts {
    int64_t shapeEvaluations = 0;
    int64_t colourEvaluations = 0;
    // Rows added into the trials' mixtures: n for a mixture of n rows made afresh, only the
    // rows after the kept ones for a trial that reuses the partial mixture of its leading rows.
    int64_t rowAdditions = 0;
};

struct SearchControl {
    std::function<void()> PumpEvents;  // let pending window events through; empty: nothing
    bool StopRequested = false;        // set by a STOP button; tested after every round
    bool Running = false;              // a search is under way; only SearchRun changes it
    SearchCounts LastCounts;

    void reset() { *this = SearchControl{}; }
};
SearchControl& searchControl();

// Every search ends, as if stopped, once it has made this many evaluations: far beyond what a
// recipe of sensible dye data needs (tens of thousands), so only absurd data (levels at
// 1e30 %) meets it.
inline constexpr int64_t MaxEvaluationsPerSearch = 5'000'000;
// The bound of every "repeat while it improves" walk within one pass.
inline constexpr int MaxRepeatsPerWalk = 10'000;

// The correction search and the staged solver keep the partial mixtures of the leading rows
// that a trial leaves unchanged and add only the rows after them: the same sums in the same
// order, so the same results. Off: every trial mixes every row afresh, the path the tests
// compare with.
struct MixtureReuse {
    bool enabled = true;
};
MixtureReuse& mixtureReuse();

// Lets pending window events through (when a hook is set) and tells whether the search must
// end: the user asked it to stop, or it used up its evaluations.
bool pumpAndTestStop();

// Marks the engine busy for the life of one search. A second search started while one runs
// (from a window handler reached through the pump) is refused: acquired() is false and the
// refused search must leave every output as it found it. Starting a search clears the stop
// flag and the counts.
class SearchRun {
public:
    SearchRun();
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;
    bool acquired() const { return acquired_; }

private:
    bool acquired_;
};

}  // namespace tinctor::engine
