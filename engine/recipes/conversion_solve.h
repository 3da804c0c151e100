#pragma once
// The recipe workbench's two-column recipe model: column A, the received recipe, and column B,
// a recipe of other dyes fitted to it. Column A is mixed from its rows' unit K/S; the solve
// varies column B's free amounts in three phases (the strength when column B is far too weak,
// the K/S curve, then the colour difference under one illuminant) and leaves the figures that
// the workbench shows. The model is Qt-free; the window copies its entry boxes into
// ConversionRows, runs the solve and shows what it left (onAccepted shows each accepted trial).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "colour/offered_illuminants.h"
#include "colour/curve.h"
#include "colour/weighting_table_set.h"
#include "platform/bounded.h"

namespace tinctor::engine {

inline constexpr int ConversionRowCount = 9;
// The six illuminants of the result figures, in their order: D65, A, TL84, CWF, U3000, C.
inline constexpr const std::array<int16_t, 6>& ConversionIlluminants = colour::OfferedIlluminants;

// What the workbench's entry boxes hold for one solve (rows 1 to 9; texts trimmed, amounts
// parsed; an amount box that is empty reads 0).
struct ConversionRows {
    platform::Bounded<std::string, 1, 9> codeA, codeB;
    platform::Bounded<float, 1, 9> amountA, amountB;
};

enum class SolveEntry { Window, Substitute };  // P3333W (row checks, added dyes, D65) / P3333

struct ConversionModel {
    // Column A.
    colour::KsCurve ReceivedKs, ReceivedKsNorm;
    colour::Curve ReceivedReflectance;
    float ReceivedStrength = 0, ReceivedNormFactor = 0;
    // Column B.
    platform::Bounded<float, 1, 9> WorkingAmounts;
    colour::KsCurve WorkingKs, AddedKs, WorkingKsScaled;
    colour::Curve WorkingReflectance;
    float WorkingStrength = 0;
    // Rows.
    platform::Bounded<float, 1, 9> RowLevelConcentration;
    std::array<colour::KsCurve, 10> RowUnitKs{};          // element 0 unused
    std::array<colour::Curve, 10> RowLevelReflectance{};  // the level's reflectance (swatch)
    platform::Bounded<int16_t, 1, 9> RowLocked, RowAdded;
    // 1 when the row takes part in column B (its column B code was found by the last solve).
    platform::Bounded<int16_t, 1, 9> RowInColumnB;
    platform::Bounded<int16_t, 1, 9> RowLevelA, RowLevelB;  // chosen level numbers, 0 none
    // Settings and flags.
    int16_t WorkbenchIlluminant = 6;
    int16_t SolveRunning = 0, SolveSearching = 0;
    // Figures of the last solve.
    float IlluminantDifference = 0;  // after the K/S phases, under WorkbenchIlluminant
    float MetamerismIndexValue = 0;
    std::array<float, 6> Differences{};  // under ConversionIlluminants
    float PlotMismatch = 0;              // sum |ReceivedKsNorm - WorkingKsScaled| / 100
    float ShapeDifference = 0;
    float LastStep = 0;  // the colour phase's step after its last halving
    // The weighting tables of the colour differences, kept per illuminant for one solve.
    colour::WeightingTableSet Tables;
    // The window's views: each accepted trial (amounts, strengths, curves) and the phase step.
    std::function<void()> onAccepted;
    std::function<void()> onStepHalved;
    std::function<void(float)> onTrialMismatch;  // K/S mismatch of a phase 0/1 trial
};

// Column A's mixture, reflectance, strength and normalised curve from the rows (PRINT1).
// Every row's level is chosen by the concentration nearest its amount.
void prepareReceivedRecipe(ConversionModel& m, const ConversionRows& rows);

// Row checks of the window's entry (P3333W): an amount without a column A code is emptied,
// the lock of a row without code or amount released, a row with only a column B code and
// amount marked as an added dye. Changes `rows` and the marks.
void checkConversionRows(ConversionModel& m, ConversionRows& rows);

// The full solve from the entry boxes (column A is prepared first). Column B codes not found
// are emptied in `rows` (code and amount); `rows.amountB` receives the amounts reached for the
// rows that take part. False (nothing touched beyond column A) when column A has no strength
// or another search runs. Leaves CurrentIlluminant at C.
bool solveConversion(ConversionModel& m, ConversionRows& rows, SolveEntry entry);

// CIE 1976 difference of `second` against `first` under `illuminant`, into `difference`;
// unchanged when either curve is not present. CurrentIlluminant stays at the code given.
void cie18(ConversionModel& m, int16_t illuminant, const colour::Curve& first, const colour::Curve& second,
           float& difference);

// Score of one substitute (P3333BB): with column A prepared, the candidate `name` stands in
// `row`, every row's amount fitted from 0 on the K/S curve; the mismatch reached, or 999 when
// column A has no strength or the candidate has no usable level.
float fitSubstitute(ConversionModel& m, int row, const std::string& name);

}  // namespace tinctor::engine
