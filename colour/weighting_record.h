#pragma once
// One 180-byte record of the weighting-table file CIExyz.zq: a 12-character name, 41
// single-precision values for 380, 390, ..., 780 nm (value k belongs to 370 + 10 k nm) and
// four trailing characters that this system carries along but never interprets.
// Curve point k (400 + 10 (k - 1) nm) is weighted by value k + 2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::colour {

inline constexpr std::size_t WeightingRecordBytes = 180;
inline constexpr std::size_t WeightingNameBytes = 12;
inline constexpr int WeightingValueCount = 41;

// Wavelength in nm of value k (1..41) of a weighting record.
inline constexpr int weightingWavelength(int k) { return 370 + 10 * k; }

struct WeightingRecord {
    std::string Name;                                   // trimmed UTF-8
    platform::Bounded<float, 1, WeightingValueCount> Values;
    std::array<uint8_t, 4> Tail{' ', ' ', ' ', ' '};   // bytes 176..179, kept as read

    bool operator==(const WeightingRecord&) const = default;
};

// Record image <-> fields (offsets 0, 12, 176; little-endian floats; CP950 name).
void encodeWeightingRecord(const WeightingRecord& record, platform::Bytes out);
WeightingRecord decodeWeightingRecord(platform::ConstBytes in);

// The image of a free record: blank name, 41 zeros, blank tail.
std::vector<uint8_t> blankWeightingRecord();

}  // namespace tinctor::colour
