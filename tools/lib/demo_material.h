#pragma once
// The demo material that lets a new user predict a recipe at once: dyes whose level curves are
// made by Kubelka-Munk mixing of absorption bands with a white cotton substrate. The
// parameters come from data/demo_material/dyes.txt; the records are stored through the dye
// database routines into material 1 of the default data root, and only into a material that
// holds no dye yet.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "colour/curve.h"
#include "tools/lib/data_install.h"

namespace tinctor::tools {

struct AbsorptionBand {
    double centre = 0;  // nm
    double width = 0;   // standard deviation, nm
    double height = 0;  // K/S added at 1 % at the centre
};

struct DemoDye {
    std::string name;
    float price = 0;
    std::string description;
    std::vector<float> levels;  // concentrations in %, rising
    double exponent = 1;        // build-up: K/S grows as concentration^exponent
    std::vector<AbsorptionBand> bands;
};

struct DemoMaterial {
    colour::Curve substrate;  // reflectance in percent, points 1..31
    std::vector<DemoDye> dyes;
    std::vector<std::string> problems;  // lines that were refused, with their numbers
};

// Reads the parameter text. A malformed line is refused (listed in `problems`) and skipped;
// the material is usable when it has a substrate and at least one dye.
DemoMaterial parseDemoMaterial(std::string_view text);
bool isUsable(const DemoMaterial& material);

std::filesystem::path demoMaterialSource(const std::filesystem::path& dataDir);

// Reflectance in percent of a dyeing of `dye` at `concentration` % on the substrate.
colour::Curve demoLevelCurve(const DemoMaterial& material, const DemoDye& dye, float concentration);

// True when `material` of the current data root has no named dye and no stored level.
bool materialIsEmpty(int16_t material);

// Stores the demo dyes as dyes 1.. of `material` of the current DataRoot (levels, names,
// prices, summaries) and the substrate as record 1 of level file 000 when that record is
// empty. A material that already holds a dye is kept as it is.
InstallResult writeDemoMaterial(const DemoMaterial& demo, int16_t material);

// The install step: material 1 of D:\ZQ18VRL from <dataDir>/demo_material/dyes.txt.
bool installDemoMaterial(const std::filesystem::path& dataDir);

}  // namespace tinctor::tools
