#pragma once
// The colour description window's tests on the demo material: a fresh state on material 1 with
// the demo dyes, the weighting table and the captions installed, D65 / 10 degrees in force, and
// four of the demo dyes for a recipe.
#include <gtest/gtest.h>

#include "colour/caption_table.h"
#include "engine/state/search_control.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"
#include "ui/caption_loader.h"

namespace tinctor::huecircle::test {

inline const char* const DemoCodes[4] = {"Golden Yellow GR", "Scarlet 2G", "Navy R", "Brown GR"};
inline const float DemoAmounts[4] = {0.8f, 0.1f, 0.05f, 0.2f};

class DemoDescription : public ::testing::Test, public testing::QtAppFirst {
protected:
    void SetUp() override {
        auto& s = shared();
        s = engine::WorkingState{};
        engine::searchControl().reset();
        s.DataRoot = "D:\\ZQ18VRL";
        s.CurrentMaterial = 1;
        s.SubstrateRecord = 1;
        ASSERT_TRUE(testing::installWeightingTable());
        ASSERT_TRUE(testing::installDemoMaterialOne(testing::sourceDataDir(), demo));
        tools::installCaptions(testing::sourceDataDir());
        colour::captions().reset();
        ASSERT_TRUE(testing::useD65TenDegree());
        s.SelectedIlluminant = colour::IlluminantD65;
    }
    void TearDown() override {
        w.reset();
        ui::setRecipeGrid(nullptr);
        engine::searchControl().reset();
    }
    tools::DemoMaterial demo;
    GridRecord grid;
    testing::TempRoot root;
    std::unique_ptr<DCH3131> w;
};

}  // namespace tinctor::huecircle::test
