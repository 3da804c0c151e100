// Feeds arbitrary bytes as a material's dye header and level files to the dye selection
// table's direct reading: the list build and the rows of a page. The first input byte splits
// the rest into the header file and the level file (the level bytes start at dye 1's first
// level); its upper seven bits count whole header records, its lowest bit adds a partial one.
// Every listed dye must carry the hue wavelength its records give in memory, the list
// runs from 400 to 700 nm, and neither file is changed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_hue_list.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    tinctor::fuzz::replaceFile(file, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\FUZZ";
        return platform::makeFolders("D:\\FUZZ\\vrl");
    }();
    if (!ready || size < 1) return 0;
    const std::size_t rest = size - 1;
    const std::size_t headerLength = std::min<std::size_t>(rest, (data[0] >> 1) * engine::DyeHeaderRecord::Size + (data[0] & 1 ? 100 : 0));
    const std::vector<uint8_t> headers(data + 1, data + 1 + headerLength);
    std::vector<uint8_t> levels(static_cast<std::size_t>(engine::LevelsPerDye) * engine::DyeLevelRecord::Size, 0);
    levels.insert(levels.end(), data + 1 + headerLength, data + size);
    const std::filesystem::path headerFile = engine::dyeHeaderPath(3), levelFile = engine::dyeLevelPath(3);
    writeFile(headerFile, headers);
    writeFile(levelFile, levels);

    const int32_t count = static_cast<int32_t>(headers.size() / engine::DyeHeaderRecord::Size);
    engine::DyeHueList list;
    engine::buildDyeHueList(3, count, list);
    const int16_t n = list.listedDyes[0];
    if (n < 0 || n > std::min<int32_t>(count, 420)) std::abort();
    int16_t previous = 400;
    for (int i = 1; i <= n; ++i) {
        const int16_t d = list.listedDyes[i], h = list.listedHues[i];
        if (d < 1 || d > count || h < previous || h > 700 || (h - 400) % 10 != 0) std::abort();
        if (list.recordHues[d] != h) std::abort();
        previous = h;
    }
    // Each record's hue wavelength from the same bytes in memory.
    const std::vector<uint8_t> blankLevel(engine::DyeLevelRecord::Size, 0);
    int listed = 0;
    for (int32_t j = 1; j <= std::min<int32_t>(count, 420); ++j) {
        const platform::ConstBytes header(headers.data() + static_cast<std::size_t>(j - 1) * engine::DyeHeaderRecord::Size,
                                          engine::DyeHeaderRecord::Size);
        const int16_t levelCount = platform::getI16(header, engine::header_at::ValidLevels);
        const std::size_t at = static_cast<std::size_t>(j * engine::LevelsPerDye + engine::hueLevelOf(levelCount) - 1) *
                               engine::DyeLevelRecord::Size;
        const platform::ConstBytes level = at + engine::DyeLevelRecord::Size <= levels.size()
                                               ? platform::ConstBytes(levels.data() + at, engine::DyeLevelRecord::Size)
                                               : platform::ConstBytes(blankLevel);
        const int16_t h = levelCount > 0 && !engine::headerName(header).empty() ? engine::hueWavelength(header, level) : 0;
        if (list.recordHues[j] != h) std::abort();
        listed += h > 0 ? 1 : 0;
    }
    if (listed != n) std::abort();

    // The rows of the first page.
    std::vector<int16_t> dyes;
    for (int i = 1; i <= std::min<int>(n, 138); ++i) dyes.push_back(list.listedDyes[i]);
    dyes.push_back(0);
    dyes.push_back(421);
    const auto rows = engine::readDyeRows(3, dyes, true);
    if (rows.size() != dyes.size() || rows.back().dye != 0 || !rows.back().name.empty()) std::abort();

    if (fuzz::fileBytes(headerFile) != headers || fuzz::fileBytes(levelFile) != levels) std::abort();
    return 0;
}
