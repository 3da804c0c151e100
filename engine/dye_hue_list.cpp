/*
 * Finds the wavelength at which each dye of a material reflects least and lists the dyes in that
 * order. hueWavelength judges one dye from its raw header and level bytes; buildDyeHueList applies
 * it to the first `count` dyes and then gathers the results. readDyeRows fetches name, curve and
 * concentration for chosen dyes. Both readers open the files read-only and find the level through
 * levelRecordOf.
 */
#include "engine/dye_hue_list.h"

#include <algorithm>

#include "engine/dye_database.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {

constexpr int16_t NoValueBound = 20000;  // 200 %: the search starts here

int16_t levelCountOf(platform::ConstBytes header) { return platform::getI16(header, header_at::ValidLevels); }

// A dye's levels follow record dye * 24. The middle level of dye 3 with 10 levels is 3 * 24 + 5 +
// 1 = 78.
int32_t levelRecordOf(int16_t dye, int16_t levelCount, bool hueLevel) {
    const int n = std::clamp<int>(levelCount, 0, LevelsPerDye);
    return dye * LevelsPerDye + (hueLevel ? hueLevelOf(levelCount) : n / 2 + 1);
}

}  // namespace

int16_t hueWavelength(platform::ConstBytes header, platform::ConstBytes hueLevel) {
    if (header.size() < DyeHeaderRecord::Size || hueLevel.size() < DyeLevelRecord::Size) return 0;
    if (headerName(header).empty() || levelCountOf(header) <= 0) return 0;
    const float concentration = platform::getF32(hueLevel, DyeLevelRecord::ConcentrationAt);
    // Written as a negation so that a NaN is refused along with zero and negative values.
    if (!(concentration > 0.0f)) return 0;
    int16_t lowest = NoValueBound;
    int point = 0;
    for (int k = 1; k <= 31; ++k) {
        const int16_t v = platform::getI16(hueLevel, 2 * static_cast<std::size_t>(k - 1));
        // Strictly less, so the first of several equal minima wins. Values of 20000 and above do
        // not count, and a curve with nothing lower yields 0.
        if (v < lowest) {
            lowest = v;
            point = k;
        }
    }
    return point == 0 ? int16_t{0} : static_cast<int16_t>(colour::wavelengthOf(point));
}

void buildDyeHueList(int16_t material, int32_t count, DyeHueList& list) {
    list.clear();
    const int32_t n = std::clamp<int32_t>(count, 0, DyesPerMaterial);
    if (n == 0) return;
    RecordFile headers(dyeHeaderPath(material), blankHeaderImage(), RecordFile::Open::ReadOnly);
    RecordFile levels(dyeLevelPath(material), blankLevelImage(), RecordFile::Open::ReadOnly);
    std::vector<uint8_t> all(static_cast<std::size_t>(n) * DyeHeaderRecord::Size);
    // The headers come in one run; level records are then read singly, for dyes with a name and a
    // level count only.
    headers.readRun(1, all);
    std::vector<uint8_t> level(DyeLevelRecord::Size);
    for (int16_t j = 1; j <= n; ++j) {
        const platform::ConstBytes header(all.data() + static_cast<std::size_t>(j - 1) * DyeHeaderRecord::Size,
                                          DyeHeaderRecord::Size);
        if (headerName(header).empty() || levelCountOf(header) <= 0) continue;
        levels.read(levelRecordOf(j, levelCountOf(header), true), level);
        list.recordHues[j] = hueWavelength(header, level);
    }
    int16_t appended = 0;
    // One pass per wavelength keeps dyes of equal hue in number order: hues 620, 450, 450 for dyes
    // 1, 2, 3 list as 2, 3, 1. A hue of 0 matches no pass, which leaves that dye out.
    for (int16_t wavelength = 400; wavelength <= 700; wavelength += 10)
        for (int16_t j = 1; j <= n; ++j)
            if (list.recordHues[j] == wavelength) {
                ++appended;
                list.listedDyes[appended] = j;
                list.listedHues[appended] = wavelength;
            }
    // Element 0 carries the number of entries, which themselves start at 1.
    list.listedDyes[0] = appended;
}

std::vector<DyeRowData> readDyeRows(int16_t material, std::span<const int16_t> dyes, bool hueLevel) {
    std::vector<DyeRowData> rows(dyes.size());
    RecordFile headers(dyeHeaderPath(material), blankHeaderImage(), RecordFile::Open::ReadOnly);
    RecordFile levels(dyeLevelPath(material), blankLevelImage(), RecordFile::Open::ReadOnly);
    std::vector<uint8_t> header(DyeHeaderRecord::Size), level(DyeLevelRecord::Size);
    for (std::size_t i = 0; i < dyes.size(); ++i) {
        const int16_t d = dyes[i];
        // The row stays as constructed, so rows[i] still answers dyes[i].
        if (d < 1 || d > DyesPerMaterial) continue;
        rows[i].dye = d;
        headers.read(d, header);
        rows[i].name = headerName(header);
        levels.read(levelRecordOf(d, levelCountOf(header), hueLevel), level);
        DyeLevelRecord decoded;
        decodeLevel(level, decoded);
        rows[i].curve = decoded.reflectance;
        rows[i].concentration = decoded.concentration;
    }
    return rows;
}

}  // namespace tinctor::engine
