// Feeds arbitrary bytes to the recipe engine's readers of the dye files, laid out one of two
// ways, chosen by the input's lowest bit: the bytes, repeated as needed, fill the header
// records and the level records of two dyes named "Fuzz" and "Other" (so that short inputs
// already reach the level choice), or they stand alone as the whole header and level files.
// Over the files: the dye-level cache is built, "Fuzz" is looked up by reflectance and by
// concentration, solved for a standard and given substitutes.
// Nothing may crash. A settled weighting table lies in the data root from the start, so that
// the solves evaluate their colours on loaded tables.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "colour/colorimetry.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/substitute_dyes.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor;

bool writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    return tinctor::fuzz::replaceFile(file, data, size);
}

// A plausible table of 16 records (observer bumps, flat lamps), dated an hour back: the
// colour layer keeps a settled file in memory, so a solve looks at it with one stat and
// never reads it again.
bool installWeightingTable() {
    using namespace colour;
    constexpr int Records = 16;
    std::vector<uint8_t> image(Records * WeightingRecordBytes);
    for (int r = 1; r <= Records; ++r) {
        WeightingRecord rec;
        rec.Name = "r" + std::to_string(r);
        for (int k = 1; k <= WeightingValueCount; ++k)
            rec.Values[k] = r <= 6 ? 1.0f / static_cast<float>(1 + std::abs(k - 8 * ((r - 1) % 3 + 1)))
                                   : 50.0f + static_cast<float>(k);
        encodeWeightingRecord(rec, platform::Bytes(image).subspan(static_cast<std::size_t>(r - 1) * WeightingRecordBytes,
                                                                   WeightingRecordBytes));
    }
    if (!platform::makeFolders("D:\\DOZI\\ADMSZQ")) return false;
    const std::filesystem::path path = weightingTablePath();
    if (!writeFile(path, image.data(), image.size())) return false;
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path, ec) - std::chrono::hours(1), ec);
    return !ec && loadWeightingTables();
}

// The two dye files of material 1, mapped to the host once (the data root never changes).
struct DyeFilePaths {
    std::filesystem::path header = engine::dyeHeaderPath(1), level = engine::dyeLevelPath(1);
};
const DyeFilePaths& dyeFiles() {
    static const DyeFilePaths paths;
    return paths;
}

// Two named dyes whose other fields and levels are the input bytes over and over.
void writeStructured(const uint8_t* data, size_t size) {
    using namespace engine;
    auto cyclic = [&](size_t i) { return size ? data[i % size] : uint8_t{0}; };
    // Both images are kept from input to input; every byte of them is written below.
    static std::vector<uint8_t> headers(2 * DyeHeaderRecord::Size);
    for (size_t i = 0; i < headers.size(); ++i) headers[i] = cyclic(i);
    const char* names[] = {"Fuzz", "Other"};
    for (int d = 0; d < 2; ++d) {
        uint8_t* field = headers.data() + d * DyeHeaderRecord::Size + header_at::Name;
        for (int k = 0; k < NameWidth; ++k) field[k] = ' ';
        for (int k = 0; names[d][k]; ++k) field[k] = static_cast<uint8_t>(names[d][k]);
    }
    // Level k of dye d is record 24 d + k: records 1-24 belong to no dye.
    static std::vector<uint8_t> levels(3 * 24 * DyeLevelRecord::Size);
    std::fill(levels.begin(), levels.begin() + 24 * DyeLevelRecord::Size, uint8_t{0});
    for (size_t i = 24 * DyeLevelRecord::Size; i < levels.size(); ++i) levels[i] = cyclic(i + 7);
    writeFile(dyeFiles().header, headers.data(), headers.size());
    writeFile(dyeFiles().level, levels.data(), levels.size());
}

void lookUp(const std::string& name) {
    auto& s = engine::shared();
    int16_t material = 1;
    engine::RebuildDyeLevelCache(material);
    for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = 20.0f + static_cast<float>(i);
    colour::Curve curve;
    float concentration = 0;
    engine::FindDyeLevel(material, name, s.StandardReflectance, curve, concentration, 0);
    concentration = 1.5f;
    engine::FindDyeLevel(material, name, s.StandardReflectance, curve, concentration, 0);

    s.DyeSetNames[1] = name;
    colour::KsCurve normalised, mixture;
    float difference = 0, flag = 0;
    engine::SolveNamedDyeSet(normalised, mixture, difference, flag);

    engine::SubstituteList list;
    engine::FindSubstituteDyes(name, list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\FUZZ";
        if (!platform::makeFolders("D:\\FUZZ\\vrl") || !installWeightingTable()) return false;
        dyeFiles();
        return true;
    }();
    if (!ready) return 0;
    engine::shared().CurrentMaterial = 1;
    // One layout per input: every input is read once, in the files it stands for.
    if (size == 0 || (data[0] & 1) == 0) {
        writeStructured(data, size);
    } else {
        writeFile(dyeFiles().header, data, size);
        writeFile(dyeFiles().level, data, size);
    }
    lookUp("Fuzz");
    // What the input left in the kept dye files, the name index and the header buffer is let
    // go, so that every input starts from the same state (the next input's writes are seen
    // anyway: each input replaces both files) and ends holding no more memory than it began
    // with (else the fuzzer runs it a second time to look for a leak).
    engine::dropDyeFileCaches();
    engine::keptDyeFiles().refresh();
    engine::dyeDatabase().DyeHeaderBuffer = engine::DyeHeaderRecord{};
    return 0;
}
