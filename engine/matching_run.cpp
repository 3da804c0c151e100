/*
 * Holds the one matching-run state of the program, which callers share by reference.
 */
#include "engine/matching_run.h"

namespace tinctor::engine {

MatchRunWindow& matchRunWindow() {
    // Built at the first call and kept until the program ends, so a change stays for later
    // callers.
    static MatchRunWindow state;
    return state;
}

MatchRunOutcome VRLPRINT(const MatchRunHooks&, bool) { return {}; }
void matchStandardKs(const colour::Curve&, colour::KsCurve&) {}
int16_t firstPeakPoint(const colour::KsCurve&) { return 0; }
MatchRunResults parseMatchRunResults(platform::ConstBytes) { return {}; }
MatchRunResults readMatchRunResults() { return {}; }
MatchRunResults readMatchRunResults(const std::filesystem::path&) { return {}; }

}  // namespace tinctor::engine
