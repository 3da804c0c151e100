#pragma once
// The recipe workbench's adjustment by colour description: the received recipe (column A) as a
// hue-circle point (depth, chroma, hue), the adjusted amounts described against it, the move of
// the adjusted point to a wanted total difference along a hue direction, the target strengths
// of a point and the three-dye solve that turns them into amounts while the other rows keep
// theirs. One depth unit stands for 9 % of the strength sum throughout. Qt-free: the workbench
// (conversion/) reads its boxes, calls these and shows what they give.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "colour/curve.h"
#include "engine/huecircle/recipe_description.h"
#include "platform/bounded.h"

namespace tinctor::engine {

struct YrbStrengths {
    float yellow = 0, red = 0, blue = 0;
    float sum() const { return yellow + red + blue; }
};

using RowAmounts = platform::Bounded<float, 1, 9>;
using RowUnitKsCurves = std::array<colour::KsCurve, 10>;  // element 0 unused

// Column A as the description reads it: per row the amount, the concentration of the dye level
// used (0 = the row has no usable dye) and that level's strengths at its own concentration.
struct LoadedRecipe {
    RowAmounts LoadedAmount, LoadedLevelConcentration;
    std::array<YrbStrengths, 10> RowStrengths{};  // element 0 unused
    std::string RowUsable = "000000000";
    bool usable(int row) const { return RowUsable[static_cast<size_t>(row - 1)] == '1'; }
};

// Loads column A (codes trimmed, amounts parsed): each row with a code and an amount above 0 is
// looked up in CurrentMaterial at the level nearest its amount; a found row gets its level's
// own K/S (no substrate subtracted) in rowUnitKs and its strengths. receivedKs := the mixture.
// Returns the strengths of the mixture.
YrbStrengths loadColumnA(LoadedRecipe& recipe, RowUnitKsCurves& rowUnitKs, colour::KsCurve& receivedKs,
                         const platform::Bounded<std::string, 1, 9>& codes, const RowAmounts& amounts);

// Sum over the usable rows (level concentration above 0) of amount / level concentration x the
// row's unit K/S, and its three band sums.
YrbStrengths mixtureOf(const LoadedRecipe& recipe, const RowUnitKsCurves& rowUnitKs, const RowAmounts& amounts,
                       colour::KsCurve& mixture);

// The depth of the standard: the depth level of its smallest reflectance (points 1..31); 0 when
// that is not above 0.
float standardDepth(const colour::Curve& standardReflectance);

// Hue and chroma of strengths (a total not above 0 keeps the given hue, chroma 0).
void hueAndChroma(const YrbStrengths& s, DchPoint& point);

// The depth rule: the depth change of a strength sum moved from S to S2, and back.
float depthChangeOfSums(float S, float S2);          // S above 0
float strengthFactorOfDepthChange(float depthChange);  // 1 +/- 0.09 |dD|

// The point of the wanted total difference `T` from `start` along the line from start toward
// the rim point at hue `direction`, depth kept at `movedDepth` (a line search from the rim
// point inward, halving its step). `pump` is called after every improvement. The geometry is
// the hue-circle picture's: centre (both coordinates) and radius.
struct HueChroma {
    float H = 0, C = 0;
};
HueChroma moveToTotalDifference(float centre, float radius, const DchPoint& start, float movedDepth, float T,
                                float direction, const std::function<void()>& pump = {});

// The yellow, red and blue targets of `moved` for a start of strength sum `startSum`.
YrbStrengths targetStrengths(const DchPoint& start, const DchPoint& moved, float startSum);

// The three-dye solve: over every triple of usable rows (1-2-3 ... 7-8-9) the three amounts
// that meet the targets while every other row with an amount keeps it (its strengths, scaled by
// amount / level concentration, taken from the targets). Of the triples without a negative
// amount the one whose normalised mixture is closest in shape to `normalizedStandardKs` wins
// (equal scores: the earlier). nullopt when none qualifies. bestMixtureKs := the winner's
// normalised mixture. Uses the three-dye solve's rows.
struct KeptThreeDyeResult {
    RowAmounts amounts;
    std::array<int, 3> triple{};
    float score = 0;
};
std::optional<KeptThreeDyeResult> solveThreeDyesKept(const LoadedRecipe& recipe, const RowUnitKsCurves& rowUnitKs,
                                                 const colour::KsCurve& normalizedStandardKs,
                                                 const YrbStrengths& targets, colour::KsCurve& bestMixtureKs);

}  // namespace tinctor::engine
