#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/huecircle/recipe_description.h"
#include "engine/huecircle/three_dye_calibration.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tools/lib/demo_data.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

namespace {

// The level the dye data describe: the dye's 1 % level, whose point lies in the middle of the
// depth scale; a dye whose 1 % level lies outside the depths the dye data editor takes (26 to
// 52) is described by its level nearest 1 % that lies within them, so that the editor keeps
// every number installed. The level's concentration is the dye's reference amount.
constexpr float ReferenceLevel = 1.0f;
constexpr float EditorDepthLow = 26, EditorDepthHigh = 52;

// Of a dye's levels (concentration, point), the one nearest 1 % (by ratio) whose depth lies
// within the editor's depths; nullopt when none does.
std::optional<std::pair<float, engine::DchPoint>> levelNearestReference(
    const std::vector<std::pair<float, engine::DchPoint>>& levels) {
    std::optional<std::pair<float, engine::DchPoint>> best;
    const auto distance = [](float c) { return std::abs(std::log(c / ReferenceLevel)); };
    for (const auto& level : levels) {
        const float D = level.second.D;
        if (!(D >= EditorDepthLow && D <= EditorDepthHigh)) continue;
        if (!best || distance(level.first) < distance(best->first)) best = level;
    }
    return best;
}

// The hue-circle files are built under a folder of their own and then installed whole.
constexpr const char* BuildFolder = "\\dchbuild";

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

HueCircleDataImages demoHueCircleData(const DemoMaterial& m, int16_t materialNumber) {
    auto& s = engine::shared();
    auto& lists = engine::listFiles();
    HueCircleDataImages images;
    // Each dye's point from its own level curve, read back from the installed material.
    std::vector<engine::DchDyeRecord> records;
    s.CurrentMaterial = materialNumber;
    for (std::size_t i = 0; i < m.dyes.size() && i < static_cast<std::size_t>(engine::DchDyeRecords); ++i) {
        int32_t record = 0;
        int16_t material = materialNumber;
        if (!engine::DyeHeaderFile(engine::FindByName, record, m.dyes[i].name, material) || record < 1) continue;
        // The dye's levels as installed (record 24 d + k holds level k of dye d).
        std::vector<std::pair<float, engine::DchPoint>> levels;
        for (int32_t k = 1; k <= engine::LevelsPerDye; ++k) {
            int32_t levelRecord = record * engine::LevelsPerDye + k;
            colour::Curve curve;
            float concentration = 0;
            int16_t levelMaterial = materialNumber;
            if (!engine::DyeLevelFile(engine::ReadRecord, levelRecord, curve, concentration, levelMaterial) ||
                !(concentration > 0))
                continue;
            levels.emplace_back(concentration, engine::curvePoint(curve));
        }
        const std::optional<std::pair<float, engine::DchPoint>> point = levelNearestReference(levels);
        if (!point) continue;
        engine::DchDyeRecord r;
        r.Code = m.dyes[i].name;
        r.Depth = point->second.D;
        r.Chroma = point->second.C;
        r.Hue = point->second.H;
        r.ReferenceAmount = point->first;
        records.push_back(r);
    }
    // The sets' targets: the point of the dyeing of their amounts.
    std::vector<engine::ThreeDyeInput> inputs;
    for (const DemoDyeTriple& set : m.calibrationSets) {
        std::vector<DemoDyeAmount> recipe;
        engine::ThreeDyeInput input;
        for (std::size_t k = 0; k < 3; ++k) {
            recipe.push_back({findDemoDye(m, set.dyes[k]), set.amounts[k]});
            input.Codes[k] = set.dyes[k];
            input.Amounts[k] = set.amounts[k];
        }
        const engine::DchPoint target = engine::curvePoint(demoMixtureCurve(m, recipe));
        input.TargetDepth = target.D;
        input.TargetChroma = target.C;
        input.TargetHue = target.H;
        inputs.push_back(input);
    }

    // The two files under a build folder of the data root, through the routines the dye data
    // editor uses, then taken as images.
    const std::string savedRoot = s.DataRoot;
    s.DataRoot = savedRoot + BuildFolder;
    std::error_code ec;
    fs::remove_all(platform::hostPath(s.DataRoot), ec);
    platform::makeFolders(s.DataRoot);
    bool ok = true;
    int32_t n = 0;
    for (const engine::DchDyeRecord& r : records) {
        lists.DchDyeBuffer = r;
        ++n;
        ok = engine::DchDyeFile(2, n, "") && ok;
    }
    n = 0;
    for (const engine::ThreeDyeInput& input : inputs) {
        const engine::ThreeDyeResult result = engine::calculateThreeDyeSet(input);
        if (engine::calibrateReferenceAmounts(input, result, input) == engine::CalibrationOutcome::Written)
            ++images.calibrated;
        engine::DchDyeSetRecord set;
        for (int k = 1; k <= 3; ++k) {
            set.Codes[k] = input.Codes[static_cast<std::size_t>(k - 1)];
            set.Amounts[k] = input.Amounts[static_cast<std::size_t>(k - 1)];
            set.CorrectionFactors[k] = result.Factors[static_cast<std::size_t>(k - 1)];
        }
        set.TargetDepth = input.TargetDepth;
        set.TargetChroma = input.TargetChroma;
        set.TargetHue = input.TargetHue;
        lists.DchDyeSetBuffer = set;
        ++n;
        ok = engine::DchDyeSetFile(2, n) && ok;
    }
    // Both files at their full size.
    int32_t count = 0;
    ok = engine::DchDyeFile(0, count, "") && engine::DchDyeSetFile(0, count) && ok;
    if (ok) {
        images.dyes = bytesOf(engine::dchDyePath());
        images.sets = bytesOf(engine::dchDyeSetPath());
    }
    fs::remove_all(platform::hostPath(s.DataRoot), ec);
    s.DataRoot = savedRoot;
    return images;
}

}  // namespace tinctor::tools
