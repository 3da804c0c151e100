#pragma once
// The choice of the level whose curve stands for a dye in a recipe.
#include <cstdint>

#include "colour/curve.h"
#include "platform/le_codec.h"

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

// Chooses a level of dye `dye` of CurrentMaterial: the level nearest the requested
// concentration (when above 0) or nearest the standard's depth, the middle valid level when no
// standard is present. Results: `curve` and `concentration` of the chosen level (0 when the dye
// has no level), `level` its position among the valid levels, ChosenLevels(0) the same
// position (the middle level after a fall-back), and `reflectance` the standard's value at the
// middle level's hue point. A dye number outside 1..420 gives no level.
void BestDyeLevel(int32_t dye, float requestedConcentration, float& reflectance, colour::Curve& curve,
                  float& concentration, float unused, int16_t& level);
// BestDyeLevel in the level file of CurrentMaterial that the caller holds open (read-only), for
// a series of choices with no write between them.
void bestDyeLevelIn(const platform::RecordFile& levels, int32_t dye, float requestedConcentration,
                    float& reflectance, colour::Curve& curve, float& concentration, int16_t& level);
// BestDyeLevel on the dye's 24 level records as read earlier in one run from the unchanged
// level file (the kept dye files keep it while the dye-file generation stands).
void bestDyeLevelInRun(platform::ConstBytes run, int32_t dye, float requestedConcentration, float& reflectance,
                       colour::Curve& curve, float& concentration, int16_t& level);

}  // namespace tinctor::engine
