// Feeds arbitrary bytes to the hue-shift table load as a level's file (short, torn, NaN and
// huge records), converts points through the loaded table and checks what must hold: every
// colour channel within 0..255, the whole records on disk unchanged, and a short file grown
// only by neutral records to 720.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/huecircle/dch_display_colour.h"
#include "engine/huecircle/hue_shift_table.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

float singleAt(const std::vector<uint8_t>& b, std::size_t at) {
    uint32_t u = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                 (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// The file's bytes in one read.
std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) abort();
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
    std::fclose(f);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        return platform::makeFolders("D:\\WUDA7120");
    }();
    if (!ready || size > 4 * 11520) return 0;
    const auto path = engine::hueShiftPath(32);
    tinctor::fuzz::replaceFile(path, data, size);
    // Every load reads the file, and the level's table counts as not loaded.
    engine::hueShiftTables().UseTableCache = false;
    engine::hueShiftTables().Table.Level[0] = 0;
    int32_t record = 0;
    int16_t level = 32;
    engine::HueShiftTableFile(engine::HueShiftLoad, record, level);

    const std::vector<uint8_t> after = bytesOf(path);
    const std::size_t whole = size / 16 * 16;
    if (after.size() < whole || std::memcmp(after.data(), data, whole) != 0) abort();  // a record changed
    if (size >= 11520) {
        if (after.size() != size) abort();
    } else {
        if (after.size() != 11520) abort();
        for (std::size_t i = whole / 16 + 1; i <= 720; ++i) {
            const std::size_t at = (i - 1) * 16;
            const float hue = static_cast<float>(i - 1) / 2;
            if (singleAt(after, at) != 32 || singleAt(after, at + 4) != 99.99f || singleAt(after, at + 8) != hue ||
                singleAt(after, at + 12) != hue)
                abort();  // a completed record is not the neutral one
        }
    }

    for (float D : {0.0f, 33.0f})
        for (float C : {0.0f, 0.5f, 50.0f, 100.0f, 140.0f})
            for (float H = 0.05f; H < 360; H += 37.3f) {
                int16_t r = -1, g = -1, b = -1, text = -1;
                engine::DchToRgb(D, C, H, r, g, b, text);
                if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255 || (text != 0 && text != 15)) abort();
            }
    return 0;
}
