#pragma once
// The demo material of a data folder written as material 1, and the colorimetric setting the
// window tests evaluate under (D65, 10-degree observer): the set-up of the tests that stand on
// the demo dyes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "colour/colorimetry.h"
#include "engine/state/working_state.h"
#include "tests/support/temp_root.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/demo_material.h"

namespace tinctor::testing {

// The demo material as `dataDir` holds it, parsed.
inline tools::DemoMaterial readDemoMaterial(const std::filesystem::path& dataDir) {
    std::ifstream in(tools::demoMaterialSource(dataDir));
    std::stringstream text;
    text << in.rdbuf();
    return tools::parseDemoMaterial(text.str());
}

// The demo material of `dataDir` into `demo` and written as material 1; false (with the reason
// as a test failure) when it is unusable or could not be written.
inline bool installDemoMaterialOne(const std::filesystem::path& dataDir, tools::DemoMaterial& demo) {
    demo = readDemoMaterial(dataDir);
    if (!tools::isUsable(demo)) {
        ADD_FAILURE() << "the demo material of " << dataDir << " is not usable";
        return false;
    }
    if (tools::writeDemoMaterial(demo, 1) == tools::InstallResult::Failed) {
        ADD_FAILURE() << "the demo material could not be written as material 1";
        return false;
    }
    return true;
}

// D65 and the 10-degree observer in force, their tables loaded; false when they do not load.
inline bool useD65TenDegree() {
    auto& c = colour::colorimetry();
    c.CurrentIlluminant = colour::IlluminantD65;
    c.CurrentObserver = colour::Observer10;
    return colour::loadWeightingTables();
}

// A fresh working state on material 1 and substrate 1 of the data root "D:\ZQ18VRL", the
// weighting table written, the demo material of the source data written as material 1 into
// `demo`, and D65 / 10 degrees in force; false (a test failure) when any of it fails.
inline bool startOnDemoMaterial(tools::DemoMaterial& demo) {
    auto& s = engine::shared();
    s = engine::WorkingState{};
    s.DataRoot = "D:\\ZQ18VRL";
    s.CurrentMaterial = 1;
    s.SubstrateRecord = 1;
    if (!installWeightingTable()) {
        ADD_FAILURE() << "the weighting table could not be written";
        return false;
    }
    if (!installDemoMaterialOne(sourceDataDir(), demo)) return false;
    if (!useD65TenDegree()) {
        ADD_FAILURE() << "the D65 / 10-degree tables do not load";
        return false;
    }
    return true;
}

}  // namespace tinctor::testing
