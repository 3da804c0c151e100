/*
 * Stores a positive whole number, given as text, in one of the two 4-byte records of a small
 * exchange file. The text is checked before the disk is touched, so refused input leaves the file
 * as it was.
 */
#include "engine/qc/wiswap_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/host_path.h"
#include "platform/numeric_text.h"

namespace tinctor::engine {

std::filesystem::path wiswapPath() { return platform::hostPath("D:\\DOZI\\wiswap.DAT"); }

bool wiswapNumber(std::string_view text, int32_t& number) {
    const double value = std::nearbyint(platform::numericValue(text));
    // The range is tested after rounding: 0.4 becomes 0 and is refused, and the cast below cannot
    // overflow.
    if (!std::isfinite(value) || value <= 0 || value > 2147483647.0) return false;
    number = static_cast<int32_t>(value);
    return true;
}

bool writeWiswap(int record, std::string_view text) {
    int32_t number = 0;
    if ((record != 1 && record != 2) || !wiswapNumber(text, number)) return false;
    const auto path = wiswapPath();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Opening for both reading and writing does not create a file, and opening for writing alone
    // would empty it and lose the other record.
    if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!file) return false;
    const auto u = static_cast<uint32_t>(number);
    // Lowest byte first: 258 is written as 2, 1, 0, 0.
    const char bytes[4] = {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
                           static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 24) & 0xff)};
    file.seekp(static_cast<std::streamoff>(4 * (record - 1)));
    file.write(bytes, 4);
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace tinctor::engine
