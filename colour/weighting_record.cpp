/*
 * Translates a weighting record between its fields and its 180-byte file image, with encode and
 * decode using the same offsets so that they mirror each other.
 */
#include "colour/weighting_record.h"

#include <algorithm>

#include "platform/cp950.h"

namespace tinctor::colour {
namespace {
constexpr std::size_t ValuesAt = 12;
// The 41 four-byte values from offset 12 end exactly here: 12 + 164 = 176.
constexpr std::size_t TailAt = 176;
}  // namespace

void encodeWeightingRecord(const WeightingRecord& record, platform::Bytes out) {
    platform::putText(out, 0, WeightingNameBytes, record.Name);
    for (int k = 1; k <= WeightingValueCount; ++k)
        platform::putF32(out, ValuesAt + 4 * static_cast<std::size_t>(k - 1), record.Values[k]);
    std::copy(record.Tail.begin(), record.Tail.end(), out.begin() + TailAt);
}

WeightingRecord decodeWeightingRecord(platform::ConstBytes in) {
    WeightingRecord record;
    record.Name = platform::getText(in, 0, WeightingNameBytes);
    for (int k = 1; k <= WeightingValueCount; ++k)
        record.Values[k] = platform::getF32(in, ValuesAt + 4 * static_cast<std::size_t>(k - 1));
    // The input must hold all 180 bytes, as no length is checked here.
    std::copy(in.begin() + TailAt, in.begin() + WeightingRecordBytes, record.Tail.begin());
    return record;
}

std::vector<uint8_t> blankWeightingRecord() {
    // Sized beforehand because the encoder writes in place and cannot grow the buffer.
    std::vector<uint8_t> image(WeightingRecordBytes, 0);
    encodeWeightingRecord(WeightingRecord{}, image);
    return image;
}

}  // namespace tinctor::colour
