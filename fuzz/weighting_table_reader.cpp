// Feeds arbitrary bytes as the weighting-table file to every read of its access routine and
// evaluates a curve on what was loaded: no crash, and a colour is either absent or finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "colour/colorimetry.h"

namespace {

void useTemporaryRootWhenUnset() {
    if (std::getenv("TINCTOR_ROOT")) return;
    char folder[] = "/tmp/tinctor-fuzz-XXXXXX";
    if (::mkdtemp(folder)) ::setenv("TINCTOR_ROOT", folder, 1);  // never a user's data root
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor::colour;
    static const std::filesystem::path file = [] {
        useTemporaryRootWhenUnset();
        auto path = weightingTablePath();
        std::filesystem::create_directories(path.parent_path());
        return path;
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Colorimetry& c = colorimetry();
    c.reset();
    Curve curve;
    for (int k = 1; k <= 31; ++k) curve[k] = 3.0f * static_cast<float>(k);
    for (int16_t observer : {2, 10}) {
        for (int16_t illuminant : {0, 1, 6, 10, 11, 60, 61}) {
            c.CurrentObserver = observer;
            c.CurrentIlluminant = illuminant;
            loadWeightingTables();
            ColourCoordinates o;
            if (ReflectanceToLab(curve, o)) {
                for (float v : {o.X, o.Y, o.Z, o.L, o.a, o.b, o.C, o.h, c.WhitePointX, c.WhitePointZ})
                    if (!std::isfinite(v)) std::abort();
            }
        }
    }
    int32_t n = 0;
    WeightingTableFile(WeightingCount, n);
    for (int32_t r = 0; r <= n + 1 && r <= 70; ++r) {
        int32_t record = r;
        WeightingTableFile(WeightingRead, record);
    }
    WeightingTableFile(WeightingFirstFree, n);
    return 0;
}
