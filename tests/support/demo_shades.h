#pragma once
// Shades that the demo material reaches exactly: standards mixed by the Kubelka-Munk model from
// three demo dyes on the demo substrate (K/S of the dyeing = the substrate's K/S plus, for each
// dye, amount x (K/S of its level - the substrate's K/S) / level concentration), over the stored
// levels that the lookup by reflectance chooses for the standard, and rounded to two decimals as
// a standard row holds them. The mixing is done here in double precision from the curves in the
// dye files, with no recipe search: a prediction can be held against the amounts a shade was
// made from, and against the colour of its own recipe dyed by the same model.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/state/working_state.h"

namespace tinctor::testing {

struct DemoShade {
    const char* name;
    std::array<const char*, 3> dyes;
    std::array<double, 3> amounts;  // %
    bool lookAlike;                 // dyes whose curves look alike: amounts held within 10 %, not 2 %
};
inline void PrintTo(const DemoShade& shade, std::ostream* out) { *out << shade.name; }

// Medium shades of 0.5-3 %, the same at a twentieth, an orange of three yellowish-to-red dyes at
// equal amounts, and two sets of look-alike dyes, one of them pale.
inline const std::vector<DemoShade>& demoShades() {
    static const std::vector<DemoShade> shades = {
        {"Brown", {"Golden Yellow GR", "Red 3B", "Blue BR"}, {1.2, 0.35, 0.08}, false},
        {"Plum", {"Yellow 3R", "Rubine 5B", "Navy R"}, {0.6, 0.9, 0.5}, false},
        {"Green", {"Lemon Yellow 4G", "Turquoise G", "Violet B"}, {0.8, 1.0, 0.2}, false},
        {"Olive", {"Golden Yellow GR", "Violet 5R", "Green 4G"}, {0.3, 0.2, 0.9}, false},
        {"DeepNavy", {"Scarlet 2G", "Golden Yellow GR", "Navy R"}, {0.5, 0.4, 2.0}, false},
        {"Grey", {"Yellow 3R", "Red 3B", "Royal Blue R"}, {0.2, 0.1, 0.25}, false},
        {"PaleBrown", {"Golden Yellow GR", "Red 3B", "Blue BR"}, {0.06, 0.0175, 0.004}, false},
        {"PalePlum", {"Yellow 3R", "Rubine 5B", "Navy R"}, {0.03, 0.045, 0.025}, false},
        {"PaleGreen", {"Lemon Yellow 4G", "Turquoise G", "Violet B"}, {0.04, 0.05, 0.01}, false},
        {"PaleOlive", {"Golden Yellow GR", "Violet 5R", "Green 4G"}, {0.015, 0.01, 0.045}, false},
        {"PaleGrey", {"Yellow 3R", "Red 3B", "Royal Blue R"}, {0.01, 0.005, 0.0125}, false},
        {"Orange", {"Golden Yellow GR", "Orange 3R", "Scarlet 2G"}, {0.5, 0.5, 0.5}, false},
        {"RedsAlike", {"Red 3B", "Rubine 5B", "Violet 5R"}, {0.6, 0.4, 0.3}, true},
        {"PaleBluesAlike", {"Violet B", "Royal Blue R", "Blue BR"}, {0.025, 0.03, 0.02}, true},
    };
    return shades;
}

inline double kmOf(double percent) {
    const double r = percent / 100.0;
    return (1 - r) * (1 - r) / (2 * r);
}
inline double reflectanceOfKm(double ks) { return 100.0 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }

// The mixing model of one shade's three dyes over given levels, from the dye files of material 1
// and substrate record 1 of the current data root.
struct ShadeModel {
    std::array<std::array<double, 32>, 3> unit{};  // K/S per 1 % of each dye, points 1..31
    std::array<double, 32> substrate{};
    std::array<float, 3> levels{};

    // The dyeing of `amounts` as reflectance in percent, unrounded.
    colour::Curve dyeing(const std::array<double, 3>& amounts) const {
        colour::Curve r;
        for (int i = 1; i <= 31; ++i) {
            double ks = substrate[i];
            for (int d = 0; d < 3; ++d) ks += amounts[d] * unit[d][i];
            r[i] = static_cast<float>(reflectanceOfKm(ks));
        }
        return r;
    }
};

inline colour::Curve roundedToHundredths(const colour::Curve& c) {
    colour::Curve r;
    for (int i = 1; i <= 31; ++i) r[i] = static_cast<float>(std::nearbyint(c[i] * 100.0) / 100.0);
    return r;
}

// The model of `dyes` over the levels the lookup chooses for `target` (by reflectance, or by
// concentration when `byAmount` holds the amounts).
inline ShadeModel shadeModelFor(const std::array<const char*, 3>& dyes, const colour::Curve& target,
                                const std::array<double, 3>* byAmount = nullptr) {
    ShadeModel m;
    auto& s = engine::shared();
    const auto savedSubstrate = s.SubstrateReflectance;
    const auto savedSubstrateKs = s.SubstrateKs;
    int32_t record = 1;
    float unused = 0;
    engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
    for (int i = 1; i <= 31; ++i) {
        const float r = engine::dyeDatabase().DyeLevelBuffer.reflectance[i];  // as stored
        // The demo substrate lies where its K/S is taken as it stands (80 % to 95 %).
        EXPECT_TRUE(r >= 80.0f && r <= 95.0f) << "substrate point " << i << " = " << r;
        m.substrate[i] = kmOf(r);
    }
    s.SubstrateReflectance = savedSubstrate;
    s.SubstrateKs = savedSubstrateKs;
    for (int d = 0; d < 3; ++d) {
        int16_t material = 1;
        colour::Curve level;
        float concentration = byAmount ? static_cast<float>((*byAmount)[d]) : 0.0f;
        engine::FindDyeLevel(material, dyes[d], target, level, concentration, 0);
        EXPECT_GT(concentration, 0.0f) << dyes[d];
        m.levels[d] = concentration;
        for (int i = 1; i <= 31; ++i) m.unit[d][i] = (kmOf(level[i]) - m.substrate[i]) / concentration;
    }
    return m;
}

// The standard of a shade: mixed over the levels that the lookup by reflectance chooses for it,
// found by rounds of agreement, and rounded to hundredths. `model` returns the mixing model.
inline colour::Curve shadeStandard(const DemoShade& shade, ShadeModel& model) {
    model = shadeModelFor(shade.dyes, colour::Curve{}, &shade.amounts);
    colour::Curve standard = roundedToHundredths(model.dyeing(shade.amounts));
    for (int round = 0; round < 8; ++round) {
        const ShadeModel chosen = shadeModelFor(shade.dyes, standard);
        if (chosen.levels == model.levels) return standard;
        model = chosen;
        standard = roundedToHundredths(model.dyeing(shade.amounts));
    }
    ADD_FAILURE() << shade.name << ": the levels chosen for the standard do not settle";
    return standard;
}

// CMC(2:1) of `sample` against `standard` under the loaded illuminant and observer.
inline double cmcDifference(const colour::Curve& standard, const colour::Curve& sample) {
    colour::ColourCoordinates s, b;
    EXPECT_TRUE(colour::ReflectanceToLab(standard, s));
    EXPECT_TRUE(colour::ReflectanceToLab(sample, b));
    float C1 = 0, h1 = 0, C2 = 0, h2 = 0, dE = 0, l = 0, c = 0, h = 0;
    colour::ChromaHue(s.a, s.b, C1, h1);
    colour::ChromaHue(b.a, b.b, C2, h2);
    colour::CmcDifference(s.L, s.a, s.b, C1, h1, b.L, b.a, b.b, C2, h2, dE, l, c, h);
    return dE;
}

// The largest relative miss of `found` against the shade's amounts.
inline double worstAmountMiss(const DemoShade& shade, const std::array<double, 3>& found) {
    double worst = 0;
    for (int d = 0; d < 3; ++d) worst = std::max(worst, std::fabs(found[d] - shade.amounts[d]) / shade.amounts[d]);
    return worst;
}

}  // namespace tinctor::testing
