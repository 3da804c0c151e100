#pragma once
// The arithmetic of the recipe workflow that does not depend on the screen: the colour band
// of the absorption multiplier, the addition factor, the trim of a repeated addition, the
// strength band of the evaluation and the bath quantities. Rows are 1..9.
#include <cstdint>
#include <optional>

#include "colour/curve.h"
#include "engine/recipes/absorption_multiplier.h"
#include "platform/bounded.h"

namespace tinctor::mainwindow {

using Rows = platform::Bounded<float, 1, 9>;

struct CellColours {
    int fore, back;
};
// The band of the absorption multiplier m (lower bound exclusive, upper inclusive); no value
// (a sum of 0 as divisor) takes the last band.
CellColours multiplierBand(std::optional<float> m);

// The dye K/S in a measured K/S curve (engine/recipes/absorption_multiplier.h).
using engine::dyeKsSum;

// The factor that lifts a corrected recipe until no dyed dye would have to be removed:
// the largest used / new over the rows whose new amount is above 0, at least 1.
float additionFactor(const Rows& used, const Rows& fresh);
// The additions that bring a bath dyed with `used` to k x `fresh` (k the addition factor)
// without removing dye: k x fresh - used in the rows with a dyed amount, k x fresh in the rows
// without one; 0 where fresh is not above 0.
Rows additionsReaching(const Rows& used, const Rows& fresh);

// The trim of a repeated addition: the first t = k / 1000 (k = 1, 2, ...) at which some row
// with a positive addition and dyed amount reaches addition - t x used <= 0, or the bath
// strength reaches A - 100 t <= 100. Gives k; 0 when no row has both amounts positive.
int additionTrimSteps(float strength, const Rows& additions, const Rows& used);

// The colour of the strength cell for the band-sum ratio B (percent); no value: 13.
int strengthBand(std::optional<float> B);

// Bath quantities for fabric weight W and total bath T (kg): per row the stock solution v
// (kg) from the addition against the fabric and the corrected recipe against the liquor,
// with stock strengths u (percent; not above 0 counts 100). Empty when T is not above W or
// the liquor is below 0.1 W.
struct Bath {
    Rows stock;         // v per row, kg
    float total = 0;    // S
    float liquor = 0;   // L = T - W
    double percent = 0;  // P = S / L x 100, in double: the shares are shown to six places
    float water = 0;    // L - S
};
std::optional<Bath> bathQuantities(float W, float T, const Rows& strengths, const Rows& additions,
                                   const Rows& corrected);

}  // namespace tinctor::mainwindow
