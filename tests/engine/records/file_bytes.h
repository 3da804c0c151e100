/*
 * Integer readers assemble values low byte first, whatever the host's byte order, and their
 * checked access throws std::out_of_range past the end.
 */
#pragma once
// Reading fields straight from file bytes, independently of the codecs under test, and a
// clock fixed at a chosen minute.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace tinctor::testing {

inline int16_t le16(const std::vector<uint8_t>& b, std::size_t at) {
    // Bytes FE FF combine to 65534 as int, and the cast makes that -2.
    return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline int32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
    // Each byte is widened to unsigned first, since a top byte of 0x80 or more shifted by 24 would
    // overflow int.
    return static_cast<int32_t>(static_cast<uint32_t>(b.at(at)) | (static_cast<uint32_t>(b.at(at + 1)) << 8) |
                                (static_cast<uint32_t>(b.at(at + 2)) << 16) |
                                (static_cast<uint32_t>(b.at(at + 3)) << 24));
}
inline float leF32(const std::vector<uint8_t>& b, std::size_t at) {
    uint32_t u = static_cast<uint32_t>(le32(b, at));
    float f;
    // Copies the bit pattern without converting the number: 00 00 80 3F gives 1.0.
    std::memcpy(&f, &u, 4);
    return f;
}
inline std::string chars(const std::vector<uint8_t>& b, std::size_t at, std::size_t width) {
    // Iterators are unchecked, so at + width must not exceed b.size(); padding and zero bytes stay
    // in the result.
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + width));
}

class FixedClock : public platform::Clock {
public:
    explicit FixedClock(platform::DateTime t) : t_(t) { platform::setClock(this); }
    // Passes null, not an earlier clock, so lifetimes of two instances should not overlap.
    ~FixedClock() override { platform::setClock(nullptr); }
    void set(platform::DateTime t) { t_ = t; }
    platform::DateTime now() const override { return t_; }

private:
    platform::DateTime t_;
};

}  // namespace tinctor::testing
