#pragma once
// The demo data that lets every window show a sensible first result on a fresh data root,
// built from the demo material (data/demo_material/dyes.txt) and the sample measurements
// (data/measurements/). Each file is installed only where none exists (missing, empty or all
// blanks and zero bytes), whole, never over a user's file:
//   the depth scale       D:\DOZI\ADMSZQ\KS\vrlKS.dat  record 1: a dilution series of one dye
//   the basis curves      D:\DOZI\ADMSZQ\ZQYRB.DAT     record 1: yellow, red, blue
//   the stored samples    D:\DOZI\ADMSZQ\ZQR31.DAT     samples 1, 2: the sample measurements
//   hue-circle dye data   <DataRoot>\DCHR.dat, DCHR2.dat  every demo dye, calibrated by sets
//   recipe-sheet layouts  <DataRoot>\zqKS\ZQQC71..76.DAT  a sheet that fills one page
#include <cstdint>
#include <filesystem>
#include <vector>

#include "colour/curve.h"
#include "colour/depth_scale.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/jobs/layout_profile.h"
#include "engine/records/list_records.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_material.h"

namespace tinctor::tools {

// The depth-scale record of the material's dilution series: step i at firstStep × ratio^(i-1)
// measured at the point of the deepest step's lowest reflectance.
colour::DepthScaleFileRecord demoDepthScaleRecord(const DemoMaterial& material);

// The basis curves: each basis dye's K/S above the substrate at 1 %, scaled to peak 1.
engine::YrbBasisRecord demoBasisRecord(const DemoMaterial& material);

// The hue-circle dye data of the demo dyes stored as dyes 1.. of `material` of the current
// DataRoot: each dye's point from its level nearest 1 % with that level as reference amount,
// then each calibration set calculated on the dyeing of its amounts and its dyes' reference
// amounts calibrated, as the dye data editor's SAVE with calibration does. Needs the depth
// scale built and the substrate K/S loaded. Gives the two file images (720 and 240 records).
struct HueCircleDataImages {
    std::vector<uint8_t> dyes, sets;
    int calibrated = 0;  // sets whose factors became reference amounts
};
HueCircleDataImages demoHueCircleData(const DemoMaterial& material, int16_t materialNumber);

// The default recipe-sheet layout: the fields, recipe table, curve graph and CIELAB diagram
// of one sheet a row, placed inside the picture.
engine::LayoutProfile defaultLayoutProfile();
std::vector<uint8_t> layoutProfileImage(const engine::LayoutProfile& profile);

// The install step of all of these (after the demo material is installed).
bool installDemoData(const std::filesystem::path& dataDir);

}  // namespace tinctor::tools
