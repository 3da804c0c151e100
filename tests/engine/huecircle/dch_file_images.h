#pragma once
// DCHR.dat and DCHR2.dat images written byte by byte, independently of the record codecs:
// a dye record is code (20 bytes, blank-padded), D, C, H, R (little-endian singles at 20, 24,
// 28, 32) and 44 bytes of its own; a set record three codes, target D, C, H at 60, amounts at
// 72 and factors at 84.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tinctor::testing {

inline void putLeF32(std::vector<uint8_t>& b, std::size_t at, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(u >> (8 * i));
}
inline void putChars(std::vector<uint8_t>& b, std::size_t at, std::size_t width, const std::string& text) {
    for (std::size_t i = 0; i < width; ++i) b.at(at + i) = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

struct DyeImage {
    std::string code;
    float D = 0, C = 0, H = 0, R = 0;
    uint8_t unusedSeed = 0;  // bytes 36-79 are seed, seed + 1, ... (0: blanks)
};

// `records` dye records, blank but for those given (record number -> dye).
inline std::vector<uint8_t> dyeFileImage(int records, const std::vector<std::pair<int, DyeImage>>& dyes) {
    std::vector<uint8_t> b(static_cast<std::size_t>(records) * 80, ' ');
    for (int r = 0; r < records; ++r)
        for (int k = 0; k < 16; ++k) b[static_cast<std::size_t>(r) * 80 + 20 + k] = 0;
    for (const auto& [record, dye] : dyes) {
        const std::size_t at = static_cast<std::size_t>(record - 1) * 80;
        putChars(b, at, 20, dye.code);
        putLeF32(b, at + 20, dye.D);
        putLeF32(b, at + 24, dye.C);
        putLeF32(b, at + 28, dye.H);
        putLeF32(b, at + 32, dye.R);
        if (dye.unusedSeed != 0)
            for (int k = 0; k < 44; ++k) b[at + 36 + k] = static_cast<uint8_t>(dye.unusedSeed + k);
    }
    return b;
}

struct SetImage {
    std::array<std::string, 3> codes;
    float D = 0, C = 0, H = 0;
    std::array<float, 3> amounts{}, factors{};
};

inline std::vector<uint8_t> setFileImage(int records, const std::vector<std::pair<int, SetImage>>& sets) {
    std::vector<uint8_t> b(static_cast<std::size_t>(records) * 96, 0);
    for (int r = 0; r < records; ++r) putChars(b, static_cast<std::size_t>(r) * 96, 60, "");
    for (const auto& [record, set] : sets) {
        const std::size_t at = static_cast<std::size_t>(record - 1) * 96;
        for (int k = 0; k < 3; ++k) {
            putChars(b, at + 20 * k, 20, set.codes[k]);
            putLeF32(b, at + 72 + 4 * k, set.amounts[k]);
            putLeF32(b, at + 84 + 4 * k, set.factors[k]);
        }
        putLeF32(b, at + 60, set.D);
        putLeF32(b, at + 64, set.C);
        putLeF32(b, at + 68, set.H);
    }
    return b;
}

}  // namespace tinctor::testing
