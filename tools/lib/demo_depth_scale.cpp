#include <cmath>

#include "tools/lib/demo_data.h"

namespace tinctor::tools {

colour::DepthScaleFileRecord demoDepthScaleRecord(const DemoMaterial& m) {
    colour::DepthScaleFileRecord r;
    if (!m.depthScale) return r;
    const DemoDye* dye = findDemoDye(m, m.depthScale->dye);
    if (dye == nullptr) return r;
    // The analysis point: where the deepest step reflects least.
    const colour::Curve deepest = demoLevelCurve(m, *dye, m.depthScale->firstStep);
    int16_t point = 1;
    for (int i = 2; i <= 31; ++i)
        if (deepest[i] < deepest[point]) point = static_cast<int16_t>(i);
    // A name typed into the series' name box has at most 7 characters: the shipped name is the
    // dye's, cut to that length, as a colourist could type it.
    r.name = dye->name.substr(0, 7);
    r.point = point;
    r.firstStep = m.depthScale->firstStep;
    r.ratio = m.depthScale->ratio;
    float concentration = r.firstStep;
    for (int i = 1; i <= 72; ++i) {
        const float value = demoLevelCurve(m, *dye, concentration)[point];
        // As measured: hundredths of a percent.
        r.measured[i] = r.working[i] = std::nearbyint(value * 100.0f) / 100.0f;
        concentration *= r.ratio;
    }
    return r;
}

}  // namespace tinctor::tools
