// What the correction window hands to the scale: the corrected recipe for the next dyeing and
// the addition to the running bath, and the ± buttons' effect on the corrections.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/recipes/correction_model.h"
#include "engine/state/working_state.h"

namespace tinctor::engine {

void R99RPP(CorrectionModel& m) {
    const auto& s = shared();
    const float F = m.MultiplierSwitch == 1 ? m.AbsorptionMultiplierInUse : 1.0f;
    const bool sample = dyedSamplePresent();
    for (int slot = 1; slot <= 9; ++slot) {
        // A slot without a dye (cleared, or its code not found) has nothing to weigh: no
        // correction, no corrected amount, no addition, and no say in the scale factor.
        const bool dye = s.RecipeDyeNames[slot].find_first_not_of(' ') != std::string::npos;
        const float c = dye ? s.RecipeConcentrations[slot] : 0.0f, u = dye ? s.DyedConcentrations[slot] : 0.0f;
        const float e = c != 0 ? F * c : 0.0f;
        m.EffectiveCorrection[slot] = e;
        m.CorrectionPercent[slot] = c != 0 && u > 0 ? 100.0f * (e / u) : 0.0f;
        m.CorrectionRecipe[slot] = sample ? u + e : e;
    }
    // The bath cannot give dye back: when a dye must go down, all others are raised in the
    // same proportion instead, by the largest factor any dye needs.
    float k = 1;
    for (int slot = 1; slot <= 9; ++slot) {
        const float u = s.DyedConcentrations[slot], r = m.CorrectionRecipe[slot];
        if (r > 0 && r < u && u / r > k) k = u / r;
    }
    m.ScaleFactor = k;
    for (int slot = 1; slot <= 9; ++slot) {
        const float u = s.DyedConcentrations[slot], r = m.CorrectionRecipe[slot];
        if (r == 0)
            m.AdditionRecipe[slot] = 0;
        else
            m.AdditionRecipe[slot] = sample ? (k * r - u) * m.AdditionMultiplier : r * m.AdditionMultiplier;
    }
}

bool freeSlot(const CorrectionModel& m, int s) {
    return shared().RecipeLevelConcentrations[s] > 0 && m.DyeLocks[s] == 0;
}

bool pressCorrection(CorrectionModel& m, int index) {
    auto& s = shared();
    const float step = m.CorrectionStep;
    if (index >= 1 && index <= 18) {
        const int slot = index <= 9 ? index : index - 9;
        if (!freeSlot(m, slot)) return false;
        float& c = s.RecipeConcentrations[slot];
        const float used = s.DyedConcentrations[slot];
        if (index <= 9) {
            c += step;
        } else {
            c -= step;
            // The per-slot "-" takes out at most what was dyed.
            if (c < 0 && used - std::fabs(c) < 0) c = -used;
        }
        return true;
    }
    if (index != 24 && index != 27) return false;
    bool changed = false;
    for (int slot = 1; slot <= 9; ++slot) {
        if (!(s.RecipeLevelConcentrations[slot] > 0)) continue;
        float& c = s.RecipeConcentrations[slot];
        const float used = s.DyedConcentrations[slot];
        if (index == 24) {
            c += step;
        } else {
            c -= step;
            if (c < 0 && used > 0 && std::fabs(c) > used) c = -used;
        }
        changed = true;
    }
    return changed;
}

}  // namespace tinctor::engine
