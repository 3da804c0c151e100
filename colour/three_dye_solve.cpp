/*
 * Solves three linear equations for three dye amounts by determinants, and evaluates the same
 * equations forwards from amounts to strengths and a hue-circle point. Both directions work on the
 * one shared set of rows, which the caller must fill, scales included, beforehand. The solve
 * writes only amounts and numerators back, so the coefficients remain ready for a forward
 * evaluation.
 */
#include "colour/three_dye_solve.h"

#include <cmath>
#include <string>

#include "colour/hue_circle_model.h"

namespace tinctor::colour {

ThreeDyeSolve& threeDyeSolve() {
    // Built on the first call and kept, so rows hold their values between calls until overwritten
    // or reset.
    static ThreeDyeSolve state;
    return state;
}

SolveRow& ThreeDyeSolve::row(int i) {
    switch (i) {
        case 1: return SolveRow1;
        case 2: return SolveRow2;
        case 3: return SolveRow3;
    }
    throw platform::IndexError("solve row " + std::to_string(i) + " outside 1..3");
}

// The cast is harmless because the other overload only selects a row, and the result is const
// again.
const SolveRow& ThreeDyeSolve::row(int i) const { return const_cast<ThreeDyeSolve*>(this)->row(i); }

namespace {

constexpr int RightHandSide = 0, Amount = 4, Scale = 10, Numerator = 11;

using Matrix = double[4][4];  // [i][j], i and j from 1

// Expanded in the system's order of terms and held in single precision.
float determinant(const Matrix& a) {
    // The products are formed in double; the narrowing below can still overflow to infinity, which
    // clampAmount allows for.
    const double d = a[1][1] * a[2][2] * a[3][3] + a[1][3] * a[2][1] * a[3][2] +
                     a[1][2] * a[2][3] * a[3][1] - a[1][3] * a[2][2] * a[3][1] -
                     a[1][1] * a[2][3] * a[3][2] - a[1][2] * a[2][1] * a[3][3];
    return static_cast<float>(d);
}

bool allScalesSet(const ThreeDyeSolve& s) {
    return s.SolveRow1[Scale] != 0 && s.SolveRow2[Scale] != 0 && s.SolveRow3[Scale] != 0;
}

// An amount beyond the limit, and one that overflowed to infinity, takes the limit with its
// sign. A quotient of two overflowed determinants is NaN, whose own sign bit means nothing:
// it takes the sign of numerator / determinant x scale.
float clampAmount(float amount, float numerator, float determinant, float scale) {
    // NaN must be caught first, as it fails both comparisons below. Numerator and determinant of
    // opposite sign with a positive scale give -99.9999.
    if (std::isnan(amount)) {
        const bool negative = std::signbit(numerator) != std::signbit(determinant) ? !std::signbit(scale)
                                                                                  : std::signbit(scale);
        return negative ? -SolveAmountLimit : SolveAmountLimit;
    }
    if (amount > SolveAmountLimit) return SolveAmountLimit;
    if (amount < -SolveAmountLimit) return -SolveAmountLimit;
    return amount;
}

}  // namespace

void SolveThreeByThree() {
    auto& s = threeDyeSolve();
    if (!allScalesSet(s)) return;
    Matrix a{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) a[i][j] = s.row(i)[j];
    float D = determinant(a);
    // Only an exact zero is replaced. A numerator of 0.0002 with scale 1 then gives about 200,
    // which is clamped to 99.9999.
    if (D == 0) D = 0.000001f;
    float numerators[4]{};
    for (int k = 1; k <= 3; ++k) {
        Matrix ak{};
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) ak[i][j] = j == k ? s.row(i)[RightHandSide] : a[i][j];
        // Column k has been replaced by the right-hand sides. With 2, 4, 5 on the diagonal, zeros
        // elsewhere and right-hand sides 1, 2, 3, D is 40 and the first numerator 20; a scale of
        // 0.5 makes the first amount 0.25.
        numerators[k] = determinant(ak);
    }
    for (int k = 1; k <= 3; ++k) {
        const float amount = static_cast<float>(static_cast<double>(numerators[k]) / D *
                                                s.row(k)[Scale]);
        s.row(k)[Amount] = clampAmount(amount, numerators[k], D, s.row(k)[Scale]);
    }
    for (int k = 1; k <= 3; ++k) s.row(k)[Numerator] = numerators[k];
}

void ValuesToAppearance(int16_t mode, float amount1, float amount2, float amount3, float& yellow,
                        float& red, float& blue, float& hue, float& chroma, float& depth) {
    const auto& s = threeDyeSolve();
    if (!allScalesSet(s)) return;
    const float amounts[4] = {0, amount1, amount2, amount3};
    float strength[4]{};
    for (int i = 1; i <= 3; ++i) {
        float sum = 0;
        // Dividing by the scale undoes the solve's multiplication: in that example 2 x 0.25 / 0.5
        // returns the right-hand side 1. A clamped amount does not lead back this way.
        for (int j = 1; j <= 3; ++j) sum += s.row(i)[j] * amounts[j] / s.row(j)[Scale];
        strength[i] = sum;
    }
    yellow = strength[1];
    red = strength[2];
    blue = strength[3];
    PrimariesToDch(1, yellow, red, blue, hue, chroma, depth);  // strengths to point
}

}  // namespace tinctor::colour
