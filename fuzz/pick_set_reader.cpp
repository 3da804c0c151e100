// Feeds arbitrary bytes as the dye table's settings files: the stored pick sets (file 25)
// and the combination limits (file 58). Every slot read must be empty or a dye 1..420 with a
// material 1..26, every limit within its labels, and a file that holds records is not
// changed by reading it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/dyes/pick_sets.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\FUZZ";
        return platform::makeFolders("D:\\FUZZ\\zqKS");
    }();
    if (!ready) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    for (int16_t file : {engine::PickSetFile, engine::LimitsFile}) {
        tinctor::fuzz::replaceFile(engine::settingsFilePath(file), data, size);
    }
    const int set = size > 0 ? 1 + data[0] % engine::PickSets : 1;
    const engine::PickSet picks = engine::readPickSet(set);
    for (int k = 1; k <= engine::PickSlots; ++k) {
        if (picks[k].record < 0 || picks[k].record > 420) std::abort();
        if (picks[k].material < 1 || picks[k].material > 26) std::abort();
    }
    const engine::CombinationLimits limits = engine::readCombinationLimits();
    if (limits.index < 1 || limits.index > 12 || limits.fewest < 1 || limits.fewest > 9 || limits.most < 1 ||
        limits.most > 9)
        std::abort();
    if (size >= 20)
        for (int16_t file : {engine::PickSetFile, engine::LimitsFile})
            if (fuzz::fileBytes(engine::settingsFilePath(file)) != bytes) std::abort();
    return 0;
}
