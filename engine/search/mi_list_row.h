#pragma once
// One row of the metamerism-index comparison list: a candidate dye combination read from the
// candidate list (list file 99), predicted for the current standard in two passes of the
// correction search (first on the K/S curve from zero amounts, then on the CMC(2:1) colour
// difference under the row's own illuminant), priced, and compared with the standard by the
// metamerism index (D65 to A) and the colour difference under six illuminants.
//
// A row is computed on its own: its first pass always starts from zero amounts and its own
// material, and the program-wide illuminant, observer and tables, the current material and
// the dyed-sample curve are as they were before the row once it is done. So a row's result
// never depends on which row was computed before it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "colour/curve.h"
#include "platform/bounded.h"

namespace tinctor::colour {
class WeightingTableSet;
}

namespace tinctor::engine {

using colour::Curve;

// A record of the candidate list: characters 1-2 the material, then nine 4-digit dye record
// numbers, "0000" (or blanks) for no dye.
struct CandidateCombination {
    int16_t material = 0;                  // 0 when outside 1..26: the row stays empty
    platform::Bounded<int32_t, 1, 9> dyes;  // 0 = no dye; otherwise 1..420
    bool anyDye() const;
};
inline constexpr int16_t MaxMaterial = 26;
inline constexpr int32_t MaxDyeRecord = 420;

// Reads a 40-character candidate record (any bytes; a value that is not a number reads 0,
// a value outside its range gives no material or no dye).
CandidateCombination readCandidateRecord(std::string_view record);

// The six illuminants of a row's choice 1..6 (D65, A, TL84, CWF, U3000, C): its IlluminantCode.
// A choice of 1 or less, or above 6, is D65.
int16_t rowIlluminantCode(int choice);

// The metamerism index and the six differences of a predicted curve against the standard.
struct RowDifferences {
    bool valid = false;                // both curves present and evaluated
    float metamerismIndex = 0;         // D65 to A
    std::array<float, 6> differences{};  // ΔE*ab under D65, A, TL84, CWF, U3000, C
};

// With `tables` the illuminants are put in force from the kept weighting tables of one loop;
// without, through the engine's DifferencesUnderIlluminants (every table read from the file).
// Both give identical numbers. The colorimetric setting is as before afterwards.
RowDifferences rowDifferences(const Curve& standard, const Curve& predicted, colour::WeightingTableSet* tables);

struct MiRowResult {
    bool computed = false;  // both passes ran (false: no dye, or another search held the engine)
    bool stopped = false;   // the user asked to stop while the row ran
    Curve predicted;        // predicted reflectance in percent, points 1..31
    platform::Bounded<bool, 1, 9> usable;      // the slot's dye has a usable level
    platform::Bounded<float, 1, 9> amounts;    // first-pass recipe + strength ratio x correction
    float cost = 0;                            // Σ positive amount / 100 x unit price
    RowDifferences differences;
    Curve standardNorm, predictionNorm;  // the normalised K/S curves of the row's graph
    float lineFigure = 0;                // Σ 4..28 |standard − prediction| / 100
    float shapeFigure = 0;               // their shape difference
};

// Computes the row of dyes `names` (slots 1..9, blank = none) of material `material` with its
// second pass under the illuminant of `choice`. Leaves, as the list's later steps read them,
// RecipeDyeNames, RecipeConcentrations (the first-pass recipe), MixtureKs, BestMixtureKs,
// SelectedIlluminant and the WorkStandardKs / WorkStandardKsNorm / WorkBatchKsScaled curves.
MiRowResult computeMiRow(const platform::Bounded<std::string, 1, 9>& names, int16_t material, int choice,
                         colour::WeightingTableSet* tables);

}  // namespace tinctor::engine
