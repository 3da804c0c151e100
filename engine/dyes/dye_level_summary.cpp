/*
 * Condenses a dye's level records into the summary fields of its header, and counts the dyes that
 * carry a name. The summary works on records in memory and leaves storing the header to the
 * caller. The count for a file on disk reads it block by block and hands each block to the count
 * for an image, so both apply the same name test.
 */
#include "engine/dyes/dye_level_summary.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

void summariseLevels(DyeHeaderRecord& header, std::span<const DyeLevelRecord, LevelsPerDye> levels, int32_t dye) {
    platform::Bounded<int16_t, 1, 24> point;
    platform::Bounded<int32_t, 1, 24> validRecord;
    int32_t n = 0;
    for (int k = 1; k <= LevelsPerDye; ++k) {
        header.levelSummary[k] = 0;
        point[k] = 0;
        const DyeLevelRecord& level = levels[static_cast<std::size_t>(k - 1)];
        if (!isValidLevel(level)) continue;
        ++n;
        LowestPoint low = lowestPoint(level.reflectance);
        header.levelSummary[k] = low.value;
        point[k] = low.point;
        // Packed in the order the valid levels are met, while `point` stays indexed by level
        // number and holds 0 for an invalid one. Level 3 of dye 2 gives record 2 * 24 + 3 = 51.
        validRecord[n] = dye * LevelsPerDye + k;
    }
    header.validLevels = static_cast<int16_t>(n);
    if (n < 1) return;
    // With 8 valid levels q is 6, the sixth valid one and not level 6.
    int32_t q = platform::toInt32(n * 0.75);
    if (q < 1) q = 1;
    header.threeQuarterRecord = static_cast<int16_t>(validRecord[q]);
    // The hue point is taken from level n \ 2 itself, not from the (n \ 2)-th valid level.
    int32_t h = n / 2;
    if (h < 1) h = 1;
    header.huePoint = point[h];
}

int32_t countNamedDyes(platform::ConstBytes headerFile) {
    constexpr std::size_t L = DyeHeaderRecord::Size;
    int32_t named = 0;
    for (std::size_t at = 0; at + L <= headerFile.size(); at += L)
        if (headerHasName(headerFile.subspan(at, L))) ++named;
    return named;
}

int32_t countNamedDyes(const std::filesystem::path& headerFile) {
    if (!platform::RecordFile::exists(headerFile)) return 0;
    platform::RecordFile file(headerFile, blankHeaderImage(), platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) return 0;
    const int64_t length = file.byteLength();
    const int64_t whole = length / static_cast<int64_t>(DyeHeaderRecord::Size);
    // Read in blocks of one material's worth of records, whatever the file's length.
    int32_t named = 0;
    std::vector<uint8_t> block;
    // 1000 records are read as 420, 420 and 160, starting at records 1, 421 and 841.
    for (int64_t first = 1; first <= whole && first <= INT32_MAX; first += DyesPerMaterial) {
        const int64_t k = std::min<int64_t>(DyesPerMaterial, whole - first + 1);
        block.resize(static_cast<std::size_t>(k) * DyeHeaderRecord::Size);
        file.readRun(static_cast<int32_t>(first), block);
        named += countNamedDyes(block);
    }
    return named;
}

}  // namespace tinctor::engine
