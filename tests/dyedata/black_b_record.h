#pragma once
// "Black B" as the demo material stores it in depth-scale record 1: analysis point 27, s 8,
// q 0.892, measured and working values of three places.
#include "colour/depth_scale.h"

namespace tinctor::dyedata::test {

inline bool writeBlackBRecord() {
    auto& r = colour::depthScale().DepthScaleRecord;
    r.clear();
    r.name = "Black B";
    r.point = 27;
    r.firstStep = 8;
    r.ratio = 0.892f;
    for (int i = 1; i <= 72; ++i) r.measured[i] = r.working[i] = 80.0f - 0.987f * static_cast<float>(i);
    int32_t n = 1;
    return colour::DepthScaleFile(2, n);
}

}  // namespace tinctor::dyedata::test
