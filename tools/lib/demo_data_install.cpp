/*
 * Builds the demo files from the parsed demo material and the sample measurements and installs
 * each one through installFile. The material is parsed once and checked before any step runs. The
 * steps then run with the shared DataRoot switched to the default root, which is put back
 * afterwards. Their order matters: the hue-circle data is calculated on the depth scale in use, so
 * the depth scale is installed first. A failed step makes the result false but does not hold back
 * the later ones.
 */
#include <fstream>
#include <iterator>
#include <vector>
#include <iostream>
#include <sstream>

#include "colour/measurement_record.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "tools/lib/demo_data.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

namespace {

// The sample measurements kept as stored samples 1, 2, ... of the basis-curve window.
constexpr const char* StoredSamples[] = {"standard.txt", "trial_dyeing.txt"};

// A file that cannot be opened gives an empty string, not an error, so callers have to check what
// they parse from it.
std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `count` records of `size` bytes, record 1 encoded by `first`, the others by `blank`.
template <typename Encode, typename Blank>
std::vector<uint8_t> recordsImage(std::size_t size, std::size_t count, Encode first, Blank blank) {
    // The file is built at its full length, with unused records encoded too, since installFile
    // writes whole images only.
    std::vector<uint8_t> image(size * count);
    for (std::size_t r = 0; r < count; ++r) {
        platform::Bytes out(image.data() + r * size, size);
        if (r == 0) first(out);
        else blank(out);
    }
    return image;
}

bool installDepthScale(const DemoMaterial& demo) {
    const colour::DepthScaleFileRecord record = demoDepthScaleRecord(demo);
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(record.working[3] > 0)) return false;
    const auto image = recordsImage(
        colour::DepthScaleFileRecord::Size, colour::DepthScaleRecords,
        [&](platform::Bytes out) { colour::encodeDepthScale(record, out); },
        [](platform::Bytes out) { colour::encodeDepthScale(colour::DepthScaleFileRecord{}, out); });
    return report(colour::depthScalePath(), installFile(colour::depthScalePath(), image));
}

bool installBasisCurves(const DemoMaterial& demo) {
    if (!demo.basis) return false;
    const engine::YrbBasisRecord record = demoBasisRecord(demo);
    const auto image = recordsImage(
        engine::YrbBasisRecord::Size, engine::BasisFileRecords, [&](platform::Bytes out) { record.encode(out); },
        [](platform::Bytes out) { engine::YrbBasisRecord{}.encode(out); });
    return report(engine::basisCurvePath(), installFile(engine::basisCurvePath(), image));
}

bool installStoredSamples(const fs::path& dataDir) {
    // Starts as all zeros, so the records after the last sample stay zero.
    std::vector<uint8_t> image(colour::MeasurementRecordBytes * engine::StoredSampleRecords, 0);
    std::size_t n = 0;
    for (const char* name : StoredSamples) {
        const auto values = parseStandinReflectance(textOf(dataDir / "measurements" / name));
        if (!values) {
            std::cerr << "stored samples: cannot read " << (dataDir / "measurements" / name).string() << "\n";
            return false;
        }
        colour::MeasurementRecord record{};
        // The record counts from 1 and the parsed values from 0: record[1] takes value 0 and
        // record[31] takes value 30.
        for (int i = 1; i <= 31; ++i) record[i] = (*values)[static_cast<std::size_t>(i - 1)];
        // n advances after its use, so the first sample lands at offset 0 and the second one
        // record further on.
        colour::encodeMeasurementRecord(record, platform::Bytes(image.data() + n++ * colour::MeasurementRecordBytes,
                                                                colour::MeasurementRecordBytes));
    }
    return report(engine::storedSamplePath(), installFile(engine::storedSamplePath(), image));
}

std::vector<uint8_t> readInstalledBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool installHueCircleData(const DemoMaterial& demo) {
    const fs::path dyes = engine::dchDyePath(), sets = engine::dchDyeSetPath();
    // Reporting Kept returns true, so leaving the pair alone counts as success.
    auto keepBoth = [&] {
        report(dyes, InstallResult::Kept);
        return report(sets, InstallResult::Kept);
    };
    // The dye data is placed last: where it stands, the pair is whole (ours or the user's).
    if (!needsInstall(dyes)) return keepBoth();
    // The points stand on the depth scale in use and the substrate of the material.
    int32_t record = 1;
    float value = 0;
    // Both calls must succeed before demoHueCircleData, which works from the depth scale and
    // substrate they load into shared state.
    if (!colour::BuildDepthScale(1) || !engine::SubstrateCurve(engine::ReadRecord, record, value, 0)) {
        std::cerr << "hue-circle dye data: no depth scale or substrate\n";
        return false;
    }
    const HueCircleDataImages images = demoHueCircleData(demo, 1);
    if (images.dyes.empty() || images.sets.empty()) {
        std::cerr << "hue-circle dye data not built\n";
        return false;
    }
    std::cout << "hue-circle dye data: " << images.calibrated << " of " << demo.calibrationSets.size()
              << " sets calibrated\n";
    // Sets without dye data are the half of a pair that an install killed between its two
    // files left, when they are byte for byte the sets made here: the pair is completed.
    // Other sets are the user's, and the pair stays as it is.
    if (!needsInstall(sets) && readInstalledBytes(sets) != images.sets) return keepBoth();
    // When equal sets are already there, installFile answers Kept, which report counts as success,
    // and only the dye file is written.
    const bool setsOk = report(sets, installFile(sets, images.sets));
    return report(dyes, installFile(dyes, images.dyes)) && setsOk;
}

bool installLayoutProfiles() {
    // One image serves all the profiles, so each layout file that gets installed starts out
    // identical.
    const std::vector<uint8_t> image = layoutProfileImage(defaultLayoutProfile());
    bool ok = true;
    for (int k = 0; k < engine::LayoutProfileCount; ++k) {
        const fs::path file = engine::settingsFilePath(engine::layoutProfileFile(k));
        // The install stands before ok, so a profile that fails does not keep the next ones from
        // being tried.
        ok = report(file, installFile(file, image)) && ok;
    }
    return ok;
}

}  // namespace

bool installDemoData(const fs::path& dataDir) {
    const DemoMaterial demo = parseDemoMaterial(textOf(demoMaterialSource(dataDir)));
    // Returns before DataRoot is changed, so there is nothing to restore on this path.
    if (!isUsable(demo)) {
        std::cerr << "demo data: cannot read " << demoMaterialSource(dataDir).string() << "\n";
        return false;
    }
    auto& s = engine::shared();
    // A copy, not a reference, because the next line overwrites the shared string.
    const std::string savedRoot = s.DataRoot;
    s.DataRoot = DefaultDataRoot;
    bool ok = installDepthScale(demo);
    // Each step is called on the left of &&, so it runs even when ok is already false.
    ok = installBasisCurves(demo) && ok;
    ok = installStoredSamples(dataDir) && ok;
    ok = installHueCircleData(demo) && ok;
    ok = installLayoutProfiles() && ok;
    s.DataRoot = savedRoot;
    return ok;
}

}  // namespace tinctor::tools
