#pragma once
// The correction window's tests on a fresh data root with the demo material and the weighting
// table built from the CIE tables. The standard and the dyed sample are mixed in the test by
// the Kubelka-Munk model from the unit K/S of the levels that the window itself picks for the
// dyed amounts: substrate + amounts x unit K/S for the standard, substrate + 0.9 x that for
// a dyeing that came out 10 % weak. The corrected recipe must then be 1.1 x the dyed one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/recipes/correction_model.h"
#include "engine/recipes/correction_search.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/window_modules.h"
#include "tests/support/weighting_table.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/weighting_table_builder.h"
#include "ui/windows.h"

namespace tinctor::correction::test {

namespace fs = std::filesystem;
using colour::Curve;

inline const fs::path& repoData() {
    static const fs::path data = tinctor::testing::sourceDataDir();
    return data;
}

// Plain Kubelka-Munk in double precision, written out here.
inline double km(double percent) {
    const double r = percent / 100;
    return (1 - r) * (1 - r) / (2 * r);
}
inline double reflectanceOfKs(double ks) { return 100 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }

struct Slot {
    const char* name;
    float amount;
};
inline const std::vector<Slot>& dyedRecipe() {
    static const std::vector<Slot> r = {{"Golden Yellow GR", 1.2f}, {"Red 3B", 0.35f}, {"Blue BR", 0.08f}};
    return r;
}

class DemoMaterial : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        resetModules();
        if (!testing::installWeightingTable()) GTEST_SKIP() << "no CIE tables to build the weighting table from";
        auto& s = engine::shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
        tools::DemoMaterial demo;
        ASSERT_TRUE(testing::installDemoMaterialOne(repoData(), demo));
        tools::installCaptions(repoData());
        ASSERT_TRUE(testing::useD65TenDegree());
    }
    void TearDown() override { engine::searchControl().reset(); }

    static void resetModules() {
        testing::resetWindowModules();
        auto& s = engine::shared();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
    }

    // The unit K/S of the recipe's dyes at the levels picked for their amounts, and the
    // substrate's K/S, as the engine's matrix holds them.
    struct Basis {
        std::vector<Curve> unit;  // per 1 %
        Curve substrate;
    };
    Basis basis(const std::vector<Slot>& recipe) {
        auto& s = engine::shared();
        const auto saved = s;
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= int(recipe.size()) ? recipe[size_t(r - 1)].name : "";
            s.RecipeConcentrations[r] = r <= int(recipe.size()) ? recipe[size_t(r - 1)].amount : 0.0f;
        }
        for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = s.BatchReflectance[i] = 50.0f;
        engine::BuildKsMatrix();
        Basis b;
        for (int r = 1; r <= int(recipe.size()); ++r) {
            Curve u;
            EXPECT_GT(s.RecipeLevelConcentrations[r], 0) << recipe[size_t(r - 1)].name;
            for (int i = 1; i <= 31; ++i) u[i] = s.UnitKsMatrix[31 * r + i] / s.RecipeLevelConcentrations[r];
            b.unit.push_back(u);
        }
        b.substrate = s.SubstrateKs;
        s = saved;
        return b;
    }
    // Substrate + strength x the recipe, as reflectance.
    Curve dyeing(const std::vector<Slot>& recipe, double strength) {
        const Basis b = basis(recipe);
        Curve c;
        for (int i = 1; i <= 31; ++i) {
            double k = b.substrate[i];
            for (size_t r = 0; r < recipe.size(); ++r) k += strength * recipe[r].amount * b.unit[r][i];
            c[i] = static_cast<float>(reflectanceOfKs(k));
        }
        return c;
    }

    // The hand-over of the main window: the dyed recipe, the standard and the dyed sample.
    void handOver(const std::vector<Slot>& recipe, const Curve& standard, const Curve& sample) {
        auto& s = engine::shared();
        for (int r = 1; r <= 9; ++r) {
            s.RecipeDyeNames[r] = r <= int(recipe.size()) ? recipe[size_t(r - 1)].name : "";
            s.DyedConcentrations[r] = r <= int(recipe.size()) ? recipe[size_t(r - 1)].amount : 0.0f;
        }
        s.StandardReflectance = standard;
        s.BatchReflectance = sample;
    }
};

}  // namespace tinctor::correction::test
