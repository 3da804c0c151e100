#pragma once
// The shot-target pattern of the recipe workbench: target colours around the received
// recipe's colour in the hue-circle model, each at the chosen hue-circle difference (the
// radius) from the centre. A ring of three to six targets at the centre's depth, and on
// request a target straight above and below it (deeper, lighter) and a smaller three-point
// ring on each of those layers. Depth 32 is the pattern's reference depth. Qt-free: the
// window turns each entry into target strengths and solves a recipe for it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tinctor::engine {

inline constexpr float ShotReferenceDepth = 32.0f;

struct ShotEntry {
    std::string label;         // layer name, " No. ", number
    float depth = 0;           // 32, or 32 +/- ShotDepthOffset
    float chromaOffset = 0;    // ShotChromaOffset, ShotInnerOffset or 0
    float direction = 0;       // degrees, measured like a hue (0 upward, clockwise)
};

struct ShotPattern {
    float ShotChromaOffset = 0;  // chroma distance of the middle ring
    float ShotDepthOffset = 0;   // depth distance of the upper and lower layers
    float ShotInnerOffset = 0;   // chroma distance of the three-point rings: 0.66 x the ring's
    std::vector<ShotEntry> ShotList;
};

// The captions that name the three layers (trimmed).
struct ShotLayerNames {
    std::string upper, middle, lower;
};

// The pattern for `radius` and the layer counts (element 1 upper: 0, 1, 3 or 4; element 2
// middle: 3 to 6, taken as 6 while not above 0; element 3 lower as the upper). In the list
// order: the middle ring, the upper centre, the upper ring, the lower centre, the lower ring.
ShotPattern buildShotPattern(float radius, const std::array<int16_t, 4>& counts, const ShotLayerNames& names);

// Target strength sum of an entry at `depth` for the centre's strength sum S: S x (1 + f)
// above the reference depth, S x (1 - f) otherwise, f = 0.09 x |32 - depth|.
float shotTargetSum(float S, float depth);

}  // namespace tinctor::engine
