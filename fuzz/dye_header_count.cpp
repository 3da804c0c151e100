// Feeds arbitrary bytes as a material's dye header file to the direct count of named dyes
// that the level summary of all materials runs first: the count read from the file equals the
// count of the same bytes in memory, and the file is left exactly as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\FUZZ";
        return platform::makeFolders("D:\\FUZZ\\vrl");
    }();
    if (!ready) return 0;
    const std::filesystem::path file = engine::dyeHeaderPath(3);
    tinctor::fuzz::replaceFile(file, data, size);
    const int32_t fromFile = engine::countNamedDyes(file);
    const int32_t inMemory = engine::countNamedDyes(platform::ConstBytes(data, size));
    if (fromFile != inMemory || fromFile < 0 || static_cast<size_t>(fromFile) * 348 > size) std::abort();
    if (fuzz::fileBytes(file) != std::vector<uint8_t>(data, data + size)) std::abort();
    return 0;
}
