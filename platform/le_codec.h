#pragma once
// Little-endian field codecs for the fixed-record files. Every record type has an explicit
// codec built on these: fields at fixed offsets, no reinterpretation of packed structs.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace tinctor::platform {

using Bytes = std::span<uint8_t>;
using ConstBytes = std::span<const uint8_t>;

inline int16_t getI16(ConstBytes b, std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}
inline void putI16(Bytes b, std::size_t at, int16_t v) {
    auto u = static_cast<uint16_t>(v);
    b[at] = static_cast<uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<uint8_t>(u >> 8);
}
inline int32_t getI32(ConstBytes b, std::size_t at) {
    uint32_t u = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                 (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    return static_cast<int32_t>(u);
}
inline void putI32(Bytes b, std::size_t at, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
inline float getF32(ConstBytes b, std::size_t at) {
    return std::bit_cast<float>(static_cast<uint32_t>(getI32(b, at)));
}
inline void putF32(Bytes b, std::size_t at, float v) {
    putI32(b, at, static_cast<int32_t>(std::bit_cast<uint32_t>(v)));
}

}  // namespace tinctor::platform
