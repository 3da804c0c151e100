// Feeds arbitrary bytes as a material's dye header file to the matching run's dye list: the
// count and the list must be those of the same bytes in memory (a partial last record reads
// blank), the list holds at most 150 dyes in record order with their stored hue points, the
// entries past the list are left alone, and the file is not changed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/search/matching_dye_list.h"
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
    const std::vector<uint8_t> bytes(data, data + size);
    const std::filesystem::path file = engine::dyeHeaderPath(4);
    tinctor::fuzz::replaceFile(file, bytes.data(), bytes.size());

    // The same bytes in memory: the whole records (a partial last one reads blank, so it is
    // never named).
    const std::size_t L = engine::DyeHeaderRecord::Size;
    int32_t named = 0;
    std::vector<engine::ListedDye> expected;
    for (std::size_t r = 1; r <= std::min<std::size_t>(size / L, 32767); ++r) {
        const platform::ConstBytes image(bytes.data() + (r - 1) * L, L);
        if (engine::headerName(image).empty()) continue;
        ++named;
        if (expected.size() < 150)
            expected.push_back({static_cast<int16_t>(r), platform::getI16(image, engine::header_at::HuePoint)});
    }

    auto& s = engine::shared();
    s.CandidateDyeList.fill(-3);
    s.CandidateDyeHues.fill(-3);
    int16_t count = 5;
    engine::GET111(4, count);
    if (count != named || s.CandidateDyeList[1] != -3) std::abort();
    count = -1;
    engine::GET111(4, count);
    if (count != named) std::abort();
    for (std::size_t k = 1; k <= 150; ++k) {
        const long at = static_cast<long>(k);
        if (k <= expected.size()) {
            if (s.CandidateDyeList[at] != expected[k - 1].record || s.CandidateDyeHues[at] != expected[k - 1].huePoint)
                std::abort();
        } else if (s.CandidateDyeList[at] != -3 || s.CandidateDyeHues[at] != -3) {
            std::abort();
        }
    }
    if (s.CandidateDyeList[0] != -3) std::abort();
    if (engine::scanMatchingDyeHeaders(bytes, true).listed != expected) std::abort();
    if (fuzz::wholeFile<std::vector<uint8_t>>(file) != bytes) std::abort();
    return 0;
}
