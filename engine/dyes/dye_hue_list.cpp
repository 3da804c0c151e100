#include "engine/dyes/dye_hue_list.h"

#include <algorithm>

#include "engine/dyes/dye_database.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {

constexpr int16_t NoValueBound = 20000;  // 200 %: the search starts here

int16_t levelCountOf(platform::ConstBytes header) { return platform::getI16(header, header_at::ValidLevels); }

int32_t levelRecordOf(int16_t dye, int16_t levelCount, bool hueLevel) {
    const int n = std::clamp<int>(levelCount, 0, LevelsPerDye);
    return dye * LevelsPerDye + (hueLevel ? hueLevelOf(levelCount) : n / 2 + 1);
}

}  // namespace

int16_t hueWavelength(platform::ConstBytes header, platform::ConstBytes hueLevel) {
    if (header.size() < DyeHeaderRecord::Size || hueLevel.size() < DyeLevelRecord::Size) return 0;
    if (!headerHasName(header) || levelCountOf(header) <= 0) return 0;
    const float concentration = platform::getF32(hueLevel, DyeLevelRecord::ConcentrationAt);
    if (!(concentration > 0.0f)) return 0;
    int16_t lowest = NoValueBound;
    int point = 0;
    for (int k = 1; k <= 31; ++k) {
        const int16_t v = platform::getI16(hueLevel, 2 * static_cast<std::size_t>(k - 1));
        if (v < lowest) {
            lowest = v;
            point = k;
        }
    }
    return point == 0 ? int16_t{0} : static_cast<int16_t>(colour::wavelengthOf(point));
}

namespace {

// Records first..last of a file in one read; records outside the file read blank. The run
// fills every byte it holds (the read, and blanks for records not on file), so the buffer is
// kept from call to call and not cleared: a list build's level run is 650 kB, which a fresh
// buffer would take from the system and clear at every build.
struct RecordRun {
    int32_t first = 1;
    std::size_t length = 0;
    std::vector<uint8_t> bytes;
    void read(const RecordFile& file, int32_t from, int32_t to) {
        first = from;
        length = file.recordLength();
        bytes.resize(static_cast<std::size_t>(std::max(to - from + 1, 0)) * length);
        file.readRun(from, bytes);
    }
    platform::ConstBytes record(int32_t n) const {
        return platform::ConstBytes(bytes.data() + static_cast<std::size_t>(n - first) * length, length);
    }
};

// The header and level runs, kept for the next list or page.
RecordRun& headerRun() {
    static RecordRun run;
    return run;
}
RecordRun& levelRun() {
    static RecordRun run;
    return run;
}

}  // namespace

void buildDyeHueList(int16_t material, int32_t count, DyeHueList& list) {
    list.clear();
    const int32_t n = std::clamp<int32_t>(count, 0, DyesPerMaterial);
    if (n == 0) return;
    // One look for the dye folder's journal serves both files.
    std::filesystem::path headerPath, levelPath;
    const RecordFile headerFile = openDyeFile("vrla", material, blankHeaderImage(), RecordFile::Open::ReadOnly, headerPath);
    const RecordFile levelFile =
        openDyeFile("vrlb", material, blankLevelImage(), RecordFile::Open::ReadOnly, levelPath, true);
    // Both files in one read each: the headers 1..n and the level blocks of dyes 1..n.
    RecordRun &headers = headerRun(), &levels = levelRun();
    headers.read(headerFile, 1, n);
    levels.read(levelFile, LevelsPerDye + 1, n * LevelsPerDye + LevelsPerDye);
    for (int16_t j = 1; j <= n; ++j) {
        const platform::ConstBytes header = headers.record(j);
        if (!headerHasName(header) || levelCountOf(header) <= 0) continue;
        list.recordHues[j] = hueWavelength(header, levels.record(levelRecordOf(j, levelCountOf(header), true)));
    }
    int16_t appended = 0;
    for (int16_t wavelength = 400; wavelength <= 700; wavelength += 10)
        for (int16_t j = 1; j <= n; ++j)
            if (list.recordHues[j] == wavelength) {
                ++appended;
                list.listedDyes[appended] = j;
                list.listedHues[appended] = wavelength;
            }
    list.listedDyes[0] = appended;
}

std::vector<DyeRowData> readDyeRows(int16_t material, std::span<const int16_t> dyes, bool hueLevel) {
    std::vector<DyeRowData> rows(dyes.size());
    int16_t low = DyesPerMaterial + 1, high = 0;
    for (int16_t d : dyes)
        if (d >= 1 && d <= DyesPerMaterial) {
            low = std::min(low, d);
            high = std::max(high, d);
        }
    if (high == 0) return rows;
    // One look for the dye folder's journal serves both files.
    std::filesystem::path headerPath, levelPath;
    const RecordFile headerFile = openDyeFile("vrla", material, blankHeaderImage(), RecordFile::Open::ReadOnly, headerPath);
    const RecordFile levelFile =
        openDyeFile("vrlb", material, blankLevelImage(), RecordFile::Open::ReadOnly, levelPath, true);
    // The span of the page's dyes in one read of each file.
    RecordRun &headers = headerRun(), &levels = levelRun();
    headers.read(headerFile, low, high);
    levels.read(levelFile, low * LevelsPerDye + 1, high * LevelsPerDye + LevelsPerDye);
    for (std::size_t i = 0; i < dyes.size(); ++i) {
        const int16_t d = dyes[i];
        if (d < 1 || d > DyesPerMaterial) continue;
        rows[i].dye = d;
        const platform::ConstBytes header = headers.record(d);
        rows[i].name = headerName(header);
        DyeLevelRecord decoded;
        decodeLevel(levels.record(levelRecordOf(d, levelCountOf(header), hueLevel)), decoded);
        rows[i].curve = decoded.reflectance;
        rows[i].concentration = decoded.concentration;
    }
    return rows;
}

}  // namespace tinctor::engine
