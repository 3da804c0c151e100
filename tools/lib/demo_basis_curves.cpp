/*
 * Makes relative absorption curves for the basis dyes: each dye's curve at level 1 goes from
 * percent reflectance to K/S, loses the substrate's share and is scaled to its own peak.
 */
#include <algorithm>
#include <cmath>

#include "tools/lib/demo_data.h"

namespace tinctor::tools {

engine::YrbBasisRecord demoBasisRecord(const DemoMaterial& m) {
    engine::YrbBasisRecord r;
    if (!m.basis) return r;
    platform::Bounded<float, 1, 31>* curves[3] = {&r.Yellow, &r.Red, &r.Blue};
    const auto kubelkaMunk = [](float percent) {
        // For 50 percent, R is 0.5 and the result 0.25 / 1 = 0.25. R is a divisor, so percent must
        // be above 0.
        const double R = percent / 100.0;
        return (1 - R) * (1 - R) / (2 * R);
    };
    for (std::size_t k = 0; k < 3; ++k) {
        const DemoDye* dye = findDemoDye(m, m.basis->dyes[k]);
        if (dye == nullptr) continue;
        const colour::Curve curve = demoLevelCurve(m, *dye, 1.0f);
        double unit[32] = {}, peak = 0;
        for (int i = 1; i <= 31; ++i) {
            unit[i] = std::max(0.0, kubelkaMunk(curve[i]) - kubelkaMunk(m.substrate[i]));
            // The peak stays 0 when the dye nowhere exceeds the substrate; the curve is then
            // filled with zeros instead of being divided by 0.
            peak = std::max(peak, unit[i]);
        }
        // Two decimals, as the window's boxes show them; the window counts 0 as no point.
        for (int i = 1; i <= 31; ++i)
            (*curves[k])[i] = peak > 0 ? static_cast<float>(std::nearbyint(unit[i] / peak * 100.0) / 100.0) : 0.0f;
    }
    return r;
}

}  // namespace tinctor::tools
