/*
 * Prepares what the walk template reads: the group codes, cut into slots two digits at a time, and
 * the standard's K/S curves.
 */
#include "engine/recipes/triad_walk.h"

#include "engine/recipes/combination_enumerator.h"
#include "engine/dyes/ks_model.h"

namespace tinctor::engine::triad_walk {

int slotOf(const std::string& codes, int group, int j) {
    // Six characters a group: group 2 with j = 1 starts at 6 + 2 = 8.
    const std::size_t at = static_cast<std::size_t>(6 * (group - 1) + 2 * j);
    if (at + 2 > codes.size()) return 0;
    const char a = codes[at], b = codes[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

int16_t prepareGroups(WorkingState& s, int16_t n) {
    int16_t groups = 1;
    if (n > 3) {
        s.TriadCodes = "???";
        int16_t slots = n, kmin = 3, kmax = 3;
        EnumerateCombinations(slots, kmin, kmax, groups);
    } else {
        // Serves fewer rows too: with n = 2 the walk skips slot 03 as above n.
        s.TriadCodes = "010203";
    }
    return groups;
}

void prepareStandardKs(WorkingState& s) {
    // Element 0 keeps its value.
    for (int i = 1; i <= 31; ++i) s.BatchKs[i] = s.NormalizedCompareKs[i] = s.MixtureKs[i] = 0.0f;
    ReflectanceToKs(s.StandardReflectance, s.StandardKs);
    float w = 0.0f;
    NormaliseCurve(s.StandardKs, s.NormalizedStandardKs, w);
}

}  // namespace tinctor::engine::triad_walk
