#include "engine/recipes/substitute_dyes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "colour/hue_circle_difference.h"
#include "colour/hue_circle_model.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {

constexpr float FreeDifference = 99999.0f;
constexpr float EqualDepth = 32.0f;

struct Shade {
    float hue = 0, chroma = 0;
};

// Hue and chroma of a dye's middle level: its K/S reduced to yellow, red and blue strengths.
// No shade when the level is empty or the strengths add up to nothing.
std::optional<Shade> shadeOf(const RecordFile& levels, int32_t levelRecord) {
    std::vector<uint8_t> image(DyeLevelRecord::Size);
    levels.read(levelRecord, image);
    DyeLevelRecord& level = dyeDatabase().DyeLevelBuffer;
    decodeLevel(image, level);
    if (!(level.concentration > 0.0f)) return std::nullopt;
    colour::KsCurve ks;
    ReflectanceToKs(level.reflectance, ks);
    int16_t set = 0;
    float yellow = 0, red = 0, blue = 0, total = 0;
    ThreeBandSums(set, ks, yellow, red, blue);
    Shade shade;
    colour::PrimariesToHueSaturation(1, yellow, red, blue, shade.hue, shade.chroma, total);
    if (!(total > 0.0f)) return std::nullopt;
    return shade;
}

}  // namespace

void FindSubstituteDyes(const std::string& name, SubstituteList& list) {
    for (int e = 1; e <= SubstituteSlots; ++e) {
        list.dyeRecords[e] = 0;
        list.differences[e] = FreeDifference;
        list.levelRecords[e] = 0;
    }
    if (name.empty()) return;
    WorkingState& s = shared();
    if (s.CurrentMaterial < 1) s.CurrentMaterial = 1;
    const int16_t material = s.CurrentMaterial;

    RecordFile headers(dyeHeaderPath(material), blankHeaderImage(), RecordFile::Open::ReadOnly);
    RecordFile levels(dyeLevelPath(material >= 100 ? 100 : material), blankLevelImage(), RecordFile::Open::ReadOnly);
    const int32_t dyes = std::min(headers.ok() ? headers.count() : 0, DyesPerMaterial);
    // The headers are read a run of records at a time (one positioned read per run; records
    // past the end come as blanks, as single reads give them). Both passes go up the records
    // and need only a header's name and valid levels: the rest is decoded once, for the last
    // header read, which the header buffer holds afterwards as it always has. The run buffer is
    // kept from call to call (each read fills what is used).
    constexpr int32_t Run = 64;
    static std::vector<uint8_t> run(Run * DyeHeaderRecord::Size);
    int32_t runFirst = 0, lastRead = 0;
    auto headerImage = [&](int32_t r) {
        return platform::ConstBytes(run.data() + static_cast<std::size_t>(r - runFirst) * DyeHeaderRecord::Size,
                                    DyeHeaderRecord::Size);
    };
    struct NameAndLevels {
        std::string name;
        int16_t validLevels = 0;
    };
    auto readHeader = [&](int32_t r) {
        if (runFirst == 0 || r < runFirst || r >= runFirst + Run) {
            runFirst = r;
            headers.readRun(r, platform::Bytes(run.data(), static_cast<std::size_t>(std::min(Run, dyes - r + 1)) *
                                                               DyeHeaderRecord::Size));
        }
        lastRead = r;
        const platform::ConstBytes image = headerImage(r);
        return NameAndLevels{headerHasName(image) ? headerName(image) : std::string(),
                             platform::getI16(image, header_at::ValidLevels)};
    };
    auto keepLastHeader = [&] {
        if (lastRead > 0) decodeHeader(headerImage(lastRead), dyeDatabase().DyeHeaderBuffer);
    };
    auto middleRecord = [](int32_t r, int16_t valid) { return r * LevelsPerDye + middleLevelOf(valid); };

    int32_t named = 0;
    Shade reference;
    for (int32_t j = 1; j <= dyes && named == 0; ++j) {
        const NameAndLevels h = readHeader(j);
        if (h.name != name) continue;
        if (auto shade = shadeOf(levels, middleRecord(j, h.validLevels))) {
            named = j;
            reference = *shade;
        }
    }
    if (named == 0) return keepLastHeader();

    for (int32_t k = 1; k <= dyes; ++k) {
        if (k == named) continue;
        const NameAndLevels h = readHeader(k);
        if (h.name.empty() || h.validLevels <= 0) continue;
        const int32_t levelRecord = middleRecord(k, h.validLevels);
        const auto shade = shadeOf(levels, levelRecord);
        if (!shade) continue;
        float chromatic = 0, depth = 0, difference = 0;
        colour::SolidColourDifference(reference.hue, reference.chroma, EqualDepth, shade->hue, shade->chroma,
                                      EqualDepth, chromatic, depth, difference);
        int entry = 0;
        for (int e = 1; e <= SubstituteSlots && entry == 0; ++e)
            if (list.dyeRecords[e] == 0) entry = e;
        if (entry == 0) {
            int largest = 1;
            for (int e = 2; e <= SubstituteSlots; ++e)
                if (list.differences[e] > list.differences[largest]) largest = e;
            if (!(difference < list.differences[largest])) continue;
            entry = largest;
        }
        list.dyeRecords[entry] = static_cast<int16_t>(k);
        list.differences[entry] = difference;
        list.levelRecords[entry] = static_cast<int16_t>(levelRecord);
    }
    keepLastHeader();
}

}  // namespace tinctor::engine
