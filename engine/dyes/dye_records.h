#pragma once
// The two record types of a material's dye database and their codecs.
//   DyeHeaderRecord  348 bytes, record d of vrla<mmm>.dat describes dye d (1..420)
//   DyeLevelRecord    66 bytes, record 24 d + k of vrlb<mmm>.dat holds level k (1..24) of dye d;
//                    level file 000 keeps the substrate curves in the same layout
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// Byte offsets of the header record's fields.
namespace header_at {
inline constexpr std::size_t LevelSummary = 0;         // 24 singles
inline constexpr std::size_t HuePoint = 96;            // int16
inline constexpr std::size_t Name = 98;                // 40 characters
inline constexpr std::size_t UnitPrice = 138;          // single
inline constexpr std::size_t Description1 = 142;       // 30 characters
inline constexpr std::size_t Description2 = 172;       // 30 characters
inline constexpr std::size_t Description3 = 202;       // 80 characters
inline constexpr std::size_t Spare = 282;              // 51 characters, kept as found
inline constexpr std::size_t Unit = 333;               // 1 character
inline constexpr std::size_t ValidLevels = 334;        // int16
inline constexpr std::size_t ThreeQuarterRecord = 336; // int16
inline constexpr std::size_t Spare338 = 338;           // int16, kept as found
inline constexpr std::size_t Date = 340;               // 8 characters yyyymmdd
inline constexpr std::size_t End = 348;
}  // namespace header_at

inline constexpr int32_t DyesPerMaterial = 420;
inline constexpr int32_t LevelsPerDye = 24;
inline constexpr int NameWidth = 40;

struct DyeHeaderRecord {
    static constexpr std::size_t Size = 348;

    platform::Bounded<float, 1, 24> levelSummary;  // lowest reflectance of each valid level
    int16_t huePoint = 0;                          // point of lowest reflectance, middle level
    std::string name;                              // trimmed; empty marks an unused entry
    float unitPrice = 0;
    std::string description1, description2, description3;
    std::array<uint8_t, 51> spare;                 // carried through unchanged
    std::string unit;
    int16_t validLevels = 0;
    int16_t threeQuarterRecord = 0;                // level record at 3/4 of the valid levels
    int16_t spare338 = 0;
    std::string date;                              // yyyymmdd of the last write

    DyeHeaderRecord() { clear(); }
    // Every field blank or 0: the image of an unused entry.
    void clear();
};
static_assert(header_at::End == DyeHeaderRecord::Size);

struct DyeLevelRecord {
    static constexpr std::size_t Size = 66;
    static constexpr std::size_t ConcentrationAt = 62;

    colour::Curve reflectance;   // points 1..31 in percent, stored as hundredths
    float concentration = 0;     // not above 0: the level is empty

    void clear() { *this = DyeLevelRecord{}; }
};
static_assert(DyeLevelRecord::ConcentrationAt + 4 == DyeLevelRecord::Size);

void encodeHeader(const DyeHeaderRecord& record, platform::Bytes out);
void decodeHeader(platform::ConstBytes in, DyeHeaderRecord& record);
// The trimmed name of a header image, without decoding the rest.
std::string headerName(platform::ConstBytes in);
// Whether that name is not empty: a byte of the name field other than blank or 0. No text is
// built (the scans over all 420 headers of a file ask only this of most of them).
bool headerHasName(platform::ConstBytes in);

void encodeLevel(const DyeLevelRecord& record, platform::Bytes out);
void decodeLevel(platform::ConstBytes in, DyeLevelRecord& record);

// Blank images: a cleared header (blanks and zeros), an all-zero level record.
std::vector<uint8_t> blankHeaderImage();
std::vector<uint8_t> blankLevelImage();

// A level is valid when its curve is present (420 nm above 0) and its concentration is above 0.
inline bool isValidLevel(const DyeLevelRecord& level) {
    return colour::isPresent(level.reflectance) && level.concentration > 0.0f;
}

// The middle level of a dye whose header counts `validLevels`: the count divided by 2, at
// least 1. The count is held to 0..24 first, so that a damaged header never leads a reader
// into another dye's level records.
inline int middleLevelOf(int validLevels) {
    return std::max(std::clamp(validLevels, 0, static_cast<int>(LevelsPerDye)) / 2, 1);
}

// The first point (1..31) of the curve's lowest value and that value; start value 99999.
struct LowestPoint {
    int16_t point = 0;
    float value = 99999.0f;
};
LowestPoint lowestPoint(const colour::Curve& curve);

}  // namespace tinctor::engine
