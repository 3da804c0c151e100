// Feeds arbitrary bytes as a layout profile file: reading never crashes or changes the file,
// the options come back normalised, every switch is 0 or 1, and writing what was read and
// reading it again gives the same switches (and box texts that hold from then on).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "engine/jobs/layout_profile.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

using namespace tinctor::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    }();
    if (!ready || size > 4000) return 0;
    const auto path = settingsFilePath(71);
    tinctor::fuzz::replaceFile(path, data, size);
    const std::vector<uint8_t> before = tinctor::fuzz::fileBytes(path);
    const LayoutProfile p = readLayoutProfile(71);
    // An empty file is created with blank records; any other is left as it was.
    if (size > 0 && tinctor::fuzz::fileBytes(path) != before) std::abort();
    SheetOptions normal = p.sheetOptions;
    normaliseSheetOptions(normal);
    if (normal != p.sheetOptions || p.sheetOptions[1] != 1 || p.sheetOptions[2] == p.sheetOptions[4]) std::abort();
    for (int k = 1; k <= LayoutFieldCount; ++k)
        if (p.fieldFlags[static_cast<std::size_t>(k)] > 1 || p.fieldFlags[static_cast<std::size_t>(k)] < 0) std::abort();
    const int perRow = sheetsPerRow(p.sheetOptions);
    if (perRow < 1 || perRow > 3) std::abort();
    for (const auto& text : p.boxTexts) (void)layoutNumber(text);

    std::remove(settingsFilePath(72).string().c_str());
    LayoutProfile stored = p;
    stored.labDiagramOn = p.labDiagramOn != 0;
    stored.graphOn = p.graphOn != 0;
    if (!writeLayoutProfile(72, stored)) std::abort();
    const LayoutProfile back = readLayoutProfile(72);
    // Box texts of undecodable bytes may change once; after that they must hold.
    if (!writeLayoutProfile(72, back) || readLayoutProfile(72).boxTexts != back.boxTexts) std::abort();
    if (tinctor::fuzz::fileBytes(settingsFilePath(72)).size() != 2000) std::abort();
    if (back.fieldFlags != p.fieldFlags || back.illuminantFlags != p.illuminantFlags ||
        back.sheetOptions != p.sheetOptions || back.labDiagramOn != stored.labDiagramOn || back.graphOn != stored.graphOn)
        std::abort();
    return 0;
}
