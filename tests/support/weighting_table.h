#pragma once
// The weighting table that the data builders make from the CIE tables, written where the
// program reads it, for the tests that evaluate colours through the windows.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "tests/support/temp_root.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"

namespace tinctor::testing {

// Writes the table (built once per test program); false when there are no CIE tables to build
// it from.
inline bool installWeightingTable() {
    static const std::vector<uint8_t> table = [] {
        std::string error;
        return tools::weightingTableImage(tools::colordFolder(), error);
    }();
    if (table.empty()) return false;
    std::filesystem::create_directories(colour::weightingTablePath().parent_path());
    writeBytes(colour::weightingTablePath(), table);
    return true;
}

// The table written and, where it could be, D65 and the 10-degree observer put in force with
// their tables loaded; false (nothing put in force) when there are no CIE tables.
inline bool installWeightingTableUnderD65TenDegree() {
    if (!installWeightingTable()) return false;
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    colour::loadWeightingTables();
    return true;
}

}  // namespace tinctor::testing
