#pragma once
// The eight bracketing trials around the adjusted point: six at its depth, one gap of hue-
// circle difference away toward the hue directions 0, 60 .. 300 of the diagram, then one
// lighter and one darker by the largest depth step inside the gap.
#include <array>

#include "colour/hue_circle_geometry.h"
#include "engine/huecircle/recipe_description.h"

namespace tinctor::huecircle {

inline constexpr float BracketStep = 0.002f;
inline constexpr int BracketTrials = 8;

// depth: the largest multiple of the step whose depth difference does not exceed the gap
// (0 when the first step already does); chroma: the first multiple whose chroma difference
// at the point's hue exceeds it. Both walks are capped; a gap that is not finite gives 0.
struct BracketSteps {
    float depth = 0, chroma = 0;
};
BracketSteps bracketSteps(const engine::DchPoint& adjusted, float gap);

// The trials' points in table order (1-6 the directions, 7 lighter, 8 darker).
std::array<engine::DchPoint, BracketTrials> bracketPoints(const colour::DiagramGeometry& geometry,
                                                          const engine::DchPoint& adjusted,
                                                          const BracketSteps& steps);

}  // namespace tinctor::huecircle
