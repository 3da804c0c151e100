#pragma once
// The three-dye linear system: one equation per primary strength (row 1 yellow, 2 red,
// 3 blue when filled from three-band sums). The caller fills the rows, calls the solve and
// reads the amounts back. In row i, element 0 is the right-hand side of equation i and
// elements 1..3 its coefficients of dyes 1..3; elements 4, 10 and 11 of row k belong to
// dye k: its solved amount, its scale (the amount at which its column was taken) and its
// numerator determinant.
#include <cstdint>

#include "platform/bounded.h"

namespace tinctor::colour {

using SolveRow = platform::Bounded<float, 0, 60>;

// Module state of the three-dye solve: one instance, threeDyeSolve().
struct ThreeDyeSolve {
    SolveRow SolveRow1, SolveRow2, SolveRow3;

    SolveRow& row(int i);  // 1..3; another index throws platform::IndexError
    const SolveRow& row(int i) const;
    void reset() { *this = ThreeDyeSolve{}; }
};
ThreeDyeSolve& threeDyeSolve();

// Amounts limit of the solve: larger amounts (and a non-finite one, by its sign) are clamped.
inline constexpr float SolveAmountLimit = 99.9999f;

// Cramer's rule on the rows: element 4 of row k := D(k) / D x scale(k), clamped to
// +-99.9999, element 11 := D(k). A zero determinant counts as 0.000001. Does nothing unless
// all three scales (element 10) are non-zero.
void SolveThreeByThree();

// Forward evaluation: strength i := sum over j of a(i, j) x amount j / scale j into yellow,
// red and blue, and their hue-circle point (PrimariesToDch, strengths to point). The mode is
// 7 in every call. Writes nothing unless all three scales are non-zero; the rows are only read.
void ValuesToAppearance(int16_t mode, float amount1, float amount2, float amount3, float& yellow,
                        float& red, float& blue, float& hue, float& chroma, float& depth);

}  // namespace tinctor::colour
