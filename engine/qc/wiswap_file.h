#pragma once
// wiswap.DAT: two signed 32-bit little-endian numbers (record 1 and 2, four bytes each) that
// the whiteness window writes from its two code boxes. Nothing in the system reads it.
#include <filesystem>
#include <string_view>

namespace tinctor::engine {

// D:\DOZI\wiswap.DAT on this host.
std::filesystem::path wiswapPath();

// The number a box's text stands for: its leading number rounded to the nearest whole
// number (halves to even); false when it is 0 or below, not a number or beyond 32 bits.
bool wiswapNumber(std::string_view text, int32_t& number);

// Writes the box's number as record `record` (1 or 2), leaving the other record as it is;
// false (and nothing written) when the text gives no number or the file cannot be written.
bool writeWiswap(int record, std::string_view text);

}  // namespace tinctor::engine
