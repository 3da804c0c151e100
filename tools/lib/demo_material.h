#pragma once
// The demo material that lets a new user predict a recipe at once: dyes whose level curves are
// made by Kubelka-Munk mixing of absorption bands with a white cotton substrate. The
// parameters come from data/demo_material/dyes.txt; the records are stored through the dye
// database routines into material 1 of the default data root, and only into a material that
// holds no dye yet.
#include <array>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "colour/curve.h"
#include "tools/lib/data_install.h"

namespace tinctor::tools {

// The data root the demo material is built and installed under.
inline constexpr const char* DefaultDataRoot = "D:\\ZQ18VRL";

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

// A dilution series of one dye measured at its analysis point: the depth scale.
struct DemoDepthScale {
    std::string dye;
    float firstStep = 0;  // concentration of step 1 in %
    float ratio = 0;      // from one step to the next, below 1
};

// Three dyes and the amounts of each in one dyeing (a basis or a calibration set).
struct DemoDyeTriple {
    std::array<std::string, 3> dyes;
    std::array<float, 3> amounts{};
};

struct DemoMaterial {
    colour::Curve substrate;  // reflectance in percent, points 1..31
    std::vector<DemoDye> dyes;
    std::optional<DemoDepthScale> depthScale;
    std::optional<DemoDyeTriple> basis;         // yellow, red and blue basis dyes (no amounts)
    std::vector<DemoDyeTriple> calibrationSets;  // three-dye sets of the hue-circle dye data
    std::vector<std::string> problems;  // lines that were refused, with their numbers
};

// Reads the parameter text. A malformed line is refused (listed in `problems`) and skipped;
// the material is usable when it has a substrate and at least one dye.
DemoMaterial parseDemoMaterial(std::string_view text);
bool isUsable(const DemoMaterial& material);

std::filesystem::path demoMaterialSource(const std::filesystem::path& dataDir);

// Reflectance in percent of a dyeing of `dye` at `concentration` % on the substrate.
colour::Curve demoLevelCurve(const DemoMaterial& material, const DemoDye& dye, float concentration);
// Reflectance in percent of one dyeing of several dyes (each at its amount in %).
struct DemoDyeAmount {
    const DemoDye* dye = nullptr;
    float amount = 0;
};
colour::Curve demoMixtureCurve(const DemoMaterial& material, const std::vector<DemoDyeAmount>& recipe);
// The dye of that name, nullptr when the material has none.
const DemoDye* findDemoDye(const DemoMaterial& material, std::string_view name);

// True when `material` of the current data root has no named dye and no stored level.
bool materialIsEmpty(int16_t material);

// Stores the demo dyes as dyes 1.. of `material` of the current DataRoot (levels, names,
// prices, summaries) and the substrate as record 1 of level file 000 when that record is
// empty. A material that already holds a dye is kept as it is.
InstallResult writeDemoMaterial(const DemoMaterial& demo, int16_t material);

// The install step: material 1 of D:\ZQ18VRL from <dataDir>/demo_material/dyes.txt.
bool installDemoMaterial(const std::filesystem::path& dataDir);

}  // namespace tinctor::tools
