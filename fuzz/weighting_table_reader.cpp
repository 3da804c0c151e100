// Feeds arbitrary bytes as the weighting-table file to every read of its access routine and
// evaluates a curve on what was loaded: no crash, and a colour is either absent or finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "colour/colorimetry.h"

namespace {

// A plausible table (observer bumps, flat lamps) of `records` records, so that the fuzzer's
// bytes land in files that get past the record count and reach the evaluation.
std::vector<uint8_t> baseImage(int records) {
    using namespace tinctor::colour;
    std::vector<uint8_t> image(static_cast<std::size_t>(records) * WeightingRecordBytes);
    for (int r = 1; r <= records; ++r) {
        WeightingRecord rec;
        rec.Name = "r" + std::to_string(r);
        for (int k = 1; k <= WeightingValueCount; ++k)
            rec.Values[k] = r <= 6 ? 1.0f / static_cast<float>(1 + std::abs(k - 8 * ((r - 1) % 3 + 1)))
                                   : 50.0f + static_cast<float>(k);
        encodeWeightingRecord(rec, tinctor::platform::Bytes(image).subspan(
                                       static_cast<std::size_t>(r - 1) * WeightingRecordBytes, WeightingRecordBytes));
    }
    return image;
}

}  // namespace

// Input: record count (byte 0), overlay offset (bytes 1-2), then bytes laid over the table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor::colour;
    static const std::filesystem::path file = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        auto path = weightingTablePath();
        std::filesystem::create_directories(path.parent_path());
        return path;
    }();
    if (size < 3) return 0;
    // The 70 base records are encoded once; an input takes the first of them (a record's
    // bytes depend only on its number).
    static const std::vector<uint8_t> allRecords = baseImage(70);
    std::vector<uint8_t> image(allRecords.begin(),
                               allRecords.begin() + static_cast<std::ptrdiff_t>((data[0] % 70) * WeightingRecordBytes));
    const std::size_t offset = static_cast<std::size_t>(data[1] | (data[2] << 8)) % (70 * WeightingRecordBytes);
    if (image.size() < offset + (size - 3)) image.resize(offset + (size - 3), 0);
    std::copy(data + 3, data + size, image.begin() + static_cast<std::ptrdiff_t>(offset));
    tinctor::fuzz::replaceFile(file, image.data(), image.size());
    Colorimetry& c = colorimetry();
    c.reset();
    Curve curve;
    for (int k = 1; k <= 31; ++k) curve[k] = 3.0f * static_cast<float>(k);
    const int16_t settings[][2] = {{2, 0}, {10, 10}, {10, 11}, {7, 61}};
    for (const auto& s : settings) {
        c.CurrentObserver = s[0];
        c.CurrentIlluminant = s[1];
        loadWeightingTables();
        ColourCoordinates o;
        if (ReflectanceToLab(curve, o)) {
            for (float v : {o.X, o.Y, o.Z, o.L, o.a, o.b, o.C, o.h, c.WhitePointX, c.WhitePointZ})
                if (!std::isfinite(v)) std::abort();
        }
    }
    int32_t n = 0;
    WeightingTableFile(WeightingCount, n);
    for (int32_t r : {0, 1, 7, n, n + 1}) {
        int32_t record = r;
        WeightingTableFile(WeightingRead, record);
    }
    WeightingTableFile(WeightingFirstFree, n);
    return 0;
}
