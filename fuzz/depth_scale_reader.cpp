// Feeds arbitrary bytes to the depth-scale file reader, builds the ladders from its records and
// looks reflectances up in them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "colour/depth_scale.h"
#include "platform/host_path.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        if (!std::getenv("TINCTOR_ROOT")) setenv("TINCTOR_ROOT", "/tmp/tinctor-fuzz", 1);
        return platform::makeFolders("D:\\DOZI\\ADMSZQ\\KS");
    }();
    if (!ready) return 0;
    tinctor::fuzz::replaceFile(colour::depthScalePath(), data, size);
    int32_t count = 0;
    colour::DepthScaleFile(0, count);
    for (int32_t n = 1; n <= count + 1 && n <= 90; n += 7) {
        colour::BuildDepthScale(n);
        for (float r : {0.5f, 5.0f, 30.0f, 99.0f, 150.0f, INFINITY}) {
            float c = 0, v = 0;
            colour::DepthLevel(r, c, v);
        }
    }
    return 0;
}
