#pragma once
// A small material for the recipe engine's closed-loop tests and benchmarks: nine dyes made of
// Kubelka-Munk absorption bands, stored through the dye database routines with levels from
// 0.05 % to 4 % on the blank substrate (90 %, the substrate record being empty), and the
// synthetic weighting table. Dyes build up in proportion, so the K/S mixing model recovers
// the amounts exactly from any stored level (up to the 0.01 % storage step).
// Standards and dyed samples are made here by the mixing model, in double precision, without
// any engine routine: K/S = sum of amount x absorption per 1 %, reflectance by the inverse
// of K/S = (1 - R)^2 / 2R.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/records/list_files.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/colour/synthetic_tables.h"

namespace tinctor::engine::test {

struct Band {
    double centre, width, height;  // nm, nm (standard deviation), K/S at 1 % at the centre
};
struct FixtureDye {
    const char* name;
    std::vector<Band> bands;
};

inline const std::vector<FixtureDye>& fixtureDyes() {
    static const std::vector<FixtureDye> dyes = {
        {"Yellow 3R", {{430, 32, 7.5}, {470, 25, 1.5}}},
        {"Red 3B", {{530, 33, 12.0}, {400, 25, 1.2}}},
        {"Blue BR", {{610, 42, 10.0}, {665, 35, 3.0}}},
        {"Orange 3R", {{480, 38, 9.0}, {420, 30, 2.0}}},
        {"Violet B", {{585, 42, 8.5}, {420, 30, 1.8}}},
        {"Turquoise G", {{665, 40, 8.0}, {615, 28, 3.5}}},
        {"Rubine 5B", {{548, 38, 10.5}, {410, 25, 1.0}}},
        {"Lemon Yellow 4G", {{405, 28, 6.5}}},
        {"Brown GR", {{440, 80, 6.0}, {540, 50, 3.0}}},
    };
    return dyes;
}
inline const std::vector<float>& fixtureLevels() {
    static const std::vector<float> levels = {0.05f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    return levels;
}

// K/S that 1 % of dye `index` (0-based) adds at point i.
inline double absorption(int index, int point) {
    const double nm = 400 + 10 * (point - 1);
    double ks = 0;
    for (const Band& b : fixtureDyes()[static_cast<std::size_t>(index)].bands) {
        const double t = (nm - b.centre) / b.width;
        ks += b.height * std::exp(-t * t / 2);
    }
    return ks;
}

inline double reflectanceOfKs(double ks) { return 100 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }
inline double ksOfReflectance(double percent) {
    const double r = percent / 100;
    return (1 - r) * (1 - r) / (2 * r);
}

// A dyeing by the mixing model: amounts in % of dyes (0-based), times `strength`, with
// `background` K/S added at every point (0: no substrate term, as the solvers mix).
inline colour::Curve mixedReflectance(const std::vector<std::pair<int, double>>& amounts, double strength = 1,
                                      double background = 0) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) {
        double ks = background;
        for (const auto& [dye, amount] : amounts) ks += strength * amount * absorption(dye, i);
        c[i] = static_cast<float>(reflectanceOfKs(ks));
    }
    return c;
}

// Fresh engine state working on material 1 and substrate 1 of the default data root.
inline void resetEngineOnMaterialOne() {
    shared().reset();
    dyeDatabase().reset();
    dyeLevelLookup().reset();
    searchControl().reset();
    colour::colorimetry().reset();
    auto& s = shared();
    s.DataRoot = "D:\\ZQ18VRL";
    s.CurrentMaterial = 1;
    s.SubstrateRecord = 1;
}

// Fresh engine state on a data root with the synthetic weighting table, D65 / 10 degrees
// loaded, and the nine fixture dyes stored as dyes 1..9 of material 1.
inline void setUpRecipeEngine() {
    resetEngineOnMaterialOne();
    platform::makeFolders("D:\\ZQ18VRL\\vrl");
    testing::writeSyntheticTable(16);
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    colour::loadWeightingTables();

    int16_t material = 1;
    const double substrateKs = ksOfReflectance(90);
    for (std::size_t d = 0; d < fixtureDyes().size(); ++d) {
        const int32_t dye = static_cast<int32_t>(d) + 1;
        auto& h = dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = fixtureDyes()[d].name;
        h.unitPrice = 40.0f + static_cast<float>(d);
        h.unit = "%";
        int32_t record = dye;
        DyeHeaderFile(WriteRecord, record, "", material);
        int k = 0;
        for (float level : fixtureLevels()) {
            colour::Curve curve;
            for (int i = 1; i <= 31; ++i)
                curve[i] = static_cast<float>(reflectanceOfKs(substrateKs + level * absorption(static_cast<int>(d), i)));
            float concentration = level;
            int32_t levelRecord = dye * 24 + ++k;
            DyeLevelFile(WriteRecord, levelRecord, curve, concentration, material);
        }
    }
    int32_t unused = 0;
    DyeHeaderFile(RecomputeSummaries, unused, "", material);
}

// Names dyes (0-based) into recipe rows 1.. in order, with the given concentrations.
inline void setRecipe(const std::vector<std::pair<int, float>>& rows) {
    auto& s = shared();
    for (int r = 1; r <= 9; ++r) {
        s.RecipeDyeNames[r].clear();
        s.RecipeConcentrations[r] = 0;
    }
    int r = 0;
    for (const auto& [dye, amount] : rows) {
        ++r;
        s.RecipeDyeNames[r] = fixtureDyes()[static_cast<std::size_t>(dye)].name;
        s.RecipeConcentrations[r] = amount;
    }
}

// Thirty code sets of the fixture's dyes (records 1-30), each with dyes 2 and 5 and a third that
// changes from set to set: the automatic search's ranking has thirty sets to order.
inline bool writeThirtyFixtureCodeSets() {
    auto& buffer = listFiles().DyeCodeSetBuffer;
    for (int32_t m = 1; m <= 30; ++m) {
        buffer = DyeCodeSetRecord{};
        buffer.Fields[1] = codeSetField(fixtureDyes()[1].name, 1);
        buffer.Fields[2] = codeSetField(fixtureDyes()[4].name, 1);
        buffer.Fields[3] = codeSetField(fixtureDyes()[static_cast<std::size_t>(m % 9)].name, 1);
        int32_t record = m;
        if (!DyeCodeSetFile(WriteRecord, record)) return false;
    }
    return true;
}

}  // namespace tinctor::engine::test
