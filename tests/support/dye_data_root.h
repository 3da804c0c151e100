#pragma once
// The data root the dye windows work in, as the main window leaves it at its load.
#include <filesystem>

#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/weighting_table.h"

namespace tinctor::testing {

// "D:\ZQ18VRL" with the vrl and zqKS folders the main window makes at its load, material 1
// current, and (where there are CIE tables) the weighting table written with D65 and 10
// degrees in force.
inline void startOnDyeDataRoot() {
    installWeightingTableUnderD65TenDegree();
    auto& s = engine::shared();
    s.DataRoot = "D:\\ZQ18VRL";
    s.CurrentMaterial = 1;
    for (const char* folder : {"D:\\ZQ18VRL\\vrl", "D:\\ZQ18VRL\\zqKS"})
        std::filesystem::create_directories(platform::hostPath(folder));
}

// Every point of the K/S weighting at 1, and its sum.
inline void useEvenKsWeights() {
    auto& s = engine::shared();
    for (int i = 1; i <= 31; ++i) s.KsWeights[i] = 1;
    s.KsWeights[0] = 1;
}

}  // namespace tinctor::testing
