#pragma once
// A job on the demo material for the colour description window's tests: a standard of the
// first demo dye at 1 %, a dyed sample of it at 0.85 % (a little lighter), and a recipe of that
// dye at 0.8 % with the next two demo dyes at 0.1 %.
#include "engine/state/working_state.h"
#include "tools/lib/demo_material.h"

namespace tinctor::huecircle::test {

inline void putDemoYellowJob(const tools::DemoMaterial& demo) {
    auto& s = engine::shared();
    const tools::DemoDye& yellow = demo.dyes.front();
    s.StandardReflectance = tools::demoLevelCurve(demo, yellow, 1.0f);
    s.BatchReflectance = tools::demoLevelCurve(demo, yellow, 0.85f);
    for (int r = 1; r <= 3; ++r) {
        s.RecipeDyeNames[r] = demo.dyes[static_cast<std::size_t>(r - 1)].name;
        s.RecipeConcentrations[r] = r == 1 ? 0.8f : 0.1f;
    }
}

}  // namespace tinctor::huecircle::test
