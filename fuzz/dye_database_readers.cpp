// Feeds arbitrary bytes to the dye database readers: the same bytes stand as a material's
// header file, its level file and the substrate file, and every reading mode runs over them
// (count, read, find by name, level summaries, used-dye index, candidates, level choice,
// swatches).
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_choice.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace {

void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(file, data, size);
}

}  // namespace

// No result is compared here: the return values are ignored, so an input fails only by crashing or
// tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    // Runs once per process and keeps its result; if the folder can't be made, every input returns
    // at once.
    static const bool ready = [] {
        // A root already set in the environment is kept.
        if (!std::getenv("TINCTOR_ROOT")) setenv("TINCTOR_ROOT", "/tmp/tinctor-fuzz", 1);
        engine::shared().DataRoot = "D:\\FUZZ";
        return platform::makeFolders("D:\\FUZZ\\vrl");
    }();
    if (!ready) return 0;
    auto& s = engine::shared();
    s.CurrentMaterial = 1;
    // All three files are written again for each input, so nothing a mode below changes in them
    // carries over to the next.
    writeFile(engine::dyeHeaderPath(1), data, size);
    writeFile(engine::dyeLevelPath(1), data, size);
    writeFile(engine::substratePath(0), data, size);

    int16_t material = 1;
    int32_t record = 0;
    engine::DyeHeaderFile(engine::CountRecords, record, "", material);
    for (int32_t r : {1, 2, 420, 421}) {
        // Set anew on each pass, so the read starts from the listed number whatever the previous
        // call left in record.
        record = r;
        engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
    }
    // A copy of the name the buffer holds after the pass for 421; it stays fixed while later calls
    // reuse the buffer, and the swatch lookup at the end needs it again.
    const std::string name = engine::dyeDatabase().DyeHeaderBuffer.name;
    engine::DyeHeaderFile(engine::FindByName, record, name, material);
    engine::DyeHeaderFile(engine::RecomputeSummaries, record, "", material);
    engine::DyeHeaderFile(engine::BuildUsedIndex, record, "", material);
    engine::DyeHeaderFile(engine::BuildCandidates, record, "", material);
    engine::DyeHeaderFile(engine::InvertUsedIndex, record, "", material);

    colour::Curve curve;
    float value = 0;
    for (int32_t r : {1, 25, 10104}) {
        record = r;
        engine::DyeLevelFile(engine::ReadRecord, record, curve, value, material);
    }
    record = 1;
    engine::SubstrateCurve(engine::ReadRecord, record, value, 0);
    // Takes the curve as the pass for 10104 left it, replacing any standard from an earlier input
    // before the levels are chosen.
    s.StandardReflectance = curve;
    int16_t level = 0, R = 0, G = 0, B = 0, text = 0;
    float reflectance = 0;
    for (int32_t dye : {1, 2, 420}) {
        engine::BestDyeLevel(dye, 0, reflectance, curve, value, 0, level);
        std::string dyeName;
        engine::DyeSwatchByNumber(dye, 1, dyeName, R, G, B, text);
    }
    engine::DyeSwatchByDyeName(1, name, R, G, B, text);
    engine::CurveShapeDescriptor(curve);
    return 0;
}
