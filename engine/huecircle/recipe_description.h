#pragma once
// The hue-circle description of a recipe of up to nine dye rows: every row's yellow, red and
// blue strengths at a reference amount, the point (depth, chroma, hue) of a recipe, the move
// of an adjusted recipe to a wanted difference from the used one, and the three-dye solve that
// turns a wanted point into amounts while the other rows keep their used amounts. The colour
// description workbench (huecircle/) shows what these give; they touch no window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour/curve.h"
#include "colour/hue_circle_geometry.h"
#include "platform/bounded.h"

namespace tinctor::engine {

// A row's strengths at its reference amount; a reference amount of 0 means no strength data.
struct RowStrength {
    float yellow = 0, red = 0, blue = 0, reference = 0;
};
using RowYrbTable = platform::Bounded<RowStrength, 1, 9>;
using DescriptionAmounts = platform::Bounded<float, 1, 9>;

struct DchPoint {
    float D = 0, C = 0, H = 0;
};

// The depths a description shows: the hue-shift tables span 12..58.
inline constexpr float ShownDepthLow = 12, ShownDepthHigh = 58;
// The depth step of a total at or above the top of the depth scale.
inline constexpr float DeepestStep = 67;
float limitShownDepth(float D);

// The point of a recipe: the strengths of the rows with an amount and a reference amount,
// summed in proportion to amount / reference amount. A total at or above 10 gives the deepest
// step; an empty recipe gives step 1 with chroma and hue 0.
DchPoint recipePoint(const RowYrbTable& table, const DescriptionAmounts& amounts);

// The strengths of a dye whose hue-circle colour is (D, C, H) at `reference`.
RowStrength strengthsOfPoint(float D, float C, float H, float reference);

// Fills the table from the hue-circle dye data (DCHR.dat) by the rows' dye names. found = rows
// whose dye has a record; complete(r) = the record has a depth and a reference amount;
// missing = some found dye is incomplete or none is found.
struct DchDataStrengths {
    int found = 0;
    bool missing = false;
    std::array<bool, 10> complete{};  // rows 1..9
};
DchDataStrengths strengthsFromDchData(const platform::Bounded<std::string, 1, 9>& names, RowYrbTable& table);

// The hue-circle point of a dyeing's reflectance curve: the depth level of its lowest
// reflectance, hue and chroma from its K/S above the substrate (SubstrateKs) reduced to three
// band sums. What a row of the dye database stands for, and what a measured target is.
DchPoint curvePoint(const colour::Curve& curve);

// Fills the table from the dye database of CurrentMaterial: each row's best level curve, its
// K/S above the substrate reduced to three band sums, at the depth level of the curve's lowest
// reflectance. Rows with an unknown code or without a level keep zeros.
void strengthsFromDyeDatabase(const platform::Bounded<std::string, 1, 9>& codes,
                              const DescriptionAmounts& usedAmounts, RowYrbTable& table);

// Three recipe rows; read back from a triad caption only as three digits 1-9.
struct Triad {
    int r1 = 1, r2 = 2, r3 = 3;
};
std::optional<Triad> triadFromCaption(std::string_view caption);

// The amounts whose point is `target`: the rows outside the triad keep their used amounts
// (when usable: a level concentration, a used amount and a reference amount above 0; else 0)
// and the triad's three amounts are solved. Returns false, writing nothing, when a triad row
// has no reference amount (the solve would have nothing to scale by).
bool solveForPoint(const RowYrbTable& table, const DchPoint& target, const Triad& triad,
                   const DescriptionAmounts& usedAmounts, const DescriptionAmounts& levelConcentrations,
                   DescriptionAmounts& out);

// What both recipes show: the limited points, their hue-circle difference, and the hue where
// the line from the used point through the adjusted one meets the rim (colour::HueCircleNoResult
// when there is none), with the drawing positions of that line.
struct Description {
    DchPoint used, adjusted;
    float chromatic = 0, depthPart = 0, total = 0;
    float rimHue = colour::HueCircleNoResult;
    float x1 = 0, y1 = 0, bx = 0, by = 0;
};
Description describeRecipes(const RowYrbTable& table, const DescriptionAmounts& used,
                            const DescriptionAmounts& adjusted, const colour::DiagramGeometry& geometry);

// The adjusted point moved to the wanted total difference from `used` toward `clickedHue`
// (after the wanted depth part, when above 0, is met by the depth). nullopt when there is no
// direction (clickedHue is HueCircleNoResult) or the search finds no point.
std::optional<DchPoint> movedPoint(const colour::DiagramGeometry& geometry, const DchPoint& used,
                                   const DchPoint& adjusted, float wantedTotal, float wantedDepth,
                                   float clickedHue);

// The wanted depth part is kept within 0..85.8 (a depth difference of at most 66 steps).
inline constexpr float WantedDepthLimit = 85.8f;
// The depth of `used` moved by the depth part `T` (lighter when negative); nullopt beyond the
// depth scale.
std::optional<float> depthAtDifference(float usedDepth, float T);

// An amount as an entry box shows it: "#0.00000" when above 0, else empty.
std::string amountBoxText(float amount);

// The ranked three-dye groups of the recipe, solved one by one; at most 18 are shown.
inline constexpr int TriadTableRows = 18;
struct TriadEntry {
    Triad rows;
    float amount1 = 0, amount2 = 0, amount3 = 0, smallest = 0;
};
struct TriadTable {
    int count = 0;
    std::array<TriadEntry, TriadTableRows> entries{};
};
// Runs the hue ranking (TriadList count cleared first, so a ranking that writes nothing gives
// an empty table) and solves each shown group through TriadRows 10..12 (1..12 cleared first).
TriadTable rankTriads();

}  // namespace tinctor::engine
