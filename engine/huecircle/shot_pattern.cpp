#include "engine/huecircle/shot_pattern.h"

#include <cmath>

#include "colour/hue_circle_difference.h"

namespace tinctor::engine {

namespace {

constexpr int MaxOffsetSteps = 5000;

// Total hue-circle difference of (hue 0, chroma c, depth d) from the pattern's centre point
// (hue 0, chroma 0, depth 32).
float fromCentre(float chroma, float depth) {
    float chromatic = 0, depthPart = 0, total = 0;
    colour::SolidColourDifference(0, 0, ShotReferenceDepth, 0, chroma, depth, chromatic, depthPart, total);
    return total;
}

void addEntry(ShotPattern& p, const std::string& layer, int number, float depth, float offset, float direction) {
    p.ShotList.push_back({layer + " No. " + std::to_string(number), depth, offset, direction});
}

// One outer layer: the centre target (count 1 or 4) and the three-point ring (count 3 or 4).
void addOuterLayer(ShotPattern& p, const std::string& layer, int16_t count, float depth) {
    if (count == 1 || count == 4) addEntry(p, layer, 0, depth, 0, 0);
    if (count == 3 || count == 4)
        for (int i = 1; i <= 3; ++i) addEntry(p, layer, i, depth, p.ShotInnerOffset, 120.0f * static_cast<float>(i - 1));
}

}  // namespace

ShotPattern buildShotPattern(float radius, const std::array<int16_t, 4>& counts, const ShotLayerNames& names) {
    ShotPattern p;
    // The smallest chroma step of 0.001 (single precision, as it accumulates) beyond the radius.
    float c = 0;
    for (int k = 0; k < MaxOffsetSteps; ++k) {
        c += 0.001f;
        if (fromCentre(c, ShotReferenceDepth) > radius) break;
    }
    p.ShotChromaOffset = c;
    const int middle = counts[2] > 0 ? counts[2] : 6;
    for (int i = 1; i <= middle; ++i)
        addEntry(p, names.middle, i, ShotReferenceDepth, c, static_cast<float>(i - 1) * 360.0f / static_cast<float>(middle));
    p.ShotInnerOffset = 0.66f * c;
    float d = ShotReferenceDepth;
    for (int k = 0; k < MaxOffsetSteps; ++k) {
        d += 0.002f;
        if (fromCentre(0, d) > radius) break;
    }
    p.ShotDepthOffset = d - ShotReferenceDepth;
    addOuterLayer(p, names.upper, counts[1], ShotReferenceDepth + p.ShotDepthOffset);
    addOuterLayer(p, names.lower, counts[3], ShotReferenceDepth - p.ShotDepthOffset);
    return p;
}

float shotTargetSum(float S, float depth) {
    const float f = 0.09f * std::fabs(ShotReferenceDepth - depth);
    return depth > ShotReferenceDepth ? S * (1 + f) : S * (1 - f);
}

}  // namespace tinctor::engine
