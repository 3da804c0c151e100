/*
 * Works out one row of a candidate list: a fixed-width record gives the material and dye numbers,
 * and a set of dye names is solved into amounts, cost, a predicted curve and figures comparing it
 * with the standard. The solve is two correction passes that talk through the shared working
 * state: the first pass's prediction and amounts are stored there before the second starts, so
 * their order is fixed. The colour differences come either from a caller's kept weighting tables
 * or from the program-wide evaluation. Scope objects restore the material and colorimetric
 * settings and clear the dyed-sample curve on every exit.
 */
#include "engine/search/mi_list_row.h"

#include <cmath>

#include "colour/colorimetry.h"
#include "colour/offered_illuminants.h"
#include "colour/colour_difference.h"
#include "colour/curve_comparison.h"
#include "colour/weighting_table_set.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"

namespace tinctor::engine {

bool CandidateCombination::anyDye() const {
    for (int d = 1; d <= 9; ++d)
        if (dyes[d] > 0) return true;
    return false;
}

// The material takes characters 0..1 and dye d the four from 4d - 2: dye 1 at 2..5, dye 9 at
// 34..37. Fields beyond the end of a short record read as 0, and numbers out of range become 0,
// meaning no dye or no material.
CandidateCombination readCandidateRecord(std::string_view record) {
    CandidateCombination c;
    auto field = [&](std::size_t from, std::size_t length) -> double {
        if (from >= record.size()) return 0;
        return platform::numericValue(record.substr(from, length));
    };
    const int32_t material = platform::toInt32(field(0, 2));
    c.material = material >= 1 && material <= MaxMaterial ? static_cast<int16_t>(material) : int16_t{0};
    for (int d = 1; d <= 9; ++d) {
        const int32_t dye = platform::toInt32(field(static_cast<std::size_t>(4 * d - 2), 4));
        c.dyes[d] = dye >= 1 && dye <= MaxDyeRecord ? dye : 0;
    }
    return c;
}

int16_t rowIlluminantCode(int choice) {
    return choice >= 1 && choice <= 6 ? colour::OfferedIlluminants[choice - 1] : int16_t{colour::IlluminantD65};
}

namespace {

// Entry k fills differences[k], the same place that rowDifferences fills from result element 41 +
// k, so the order here matters to both paths.
constexpr int16_t SixIlluminants[6] = {colour::IlluminantD65, colour::IlluminantA,     colour::IlluminantTL84,
                                       colour::IlluminantCWF, colour::IlluminantU3000, colour::IlluminantC};

// The metamerism index and the differences with the tables put in force from the kept set:
// the same steps, in the same order, as MetamerismIndex and DifferencesUnderIlluminants.
RowDifferences keptTableDifferences(const Curve& standard, const Curve& predicted, colour::WeightingTableSet& tables) {
    using namespace colour;
    RowDifferences out;
    ColorimetricSettingScope keep;  // puts illuminant, observer and tables back
    colorimetry().CurrentObserver = Observer10;
    float index = 0;
    // The lambda lets any failed step leave the index at 0 while the six differences below are
    // still worked out.
    [&] {
        ColourCoordinates s65, b65, sA, bA;
        if (!tables.use(IlluminantD65)) return;
        if (!ReflectanceToLab(standard, s65) || !ReflectanceToLab(predicted, b65)) return;
        if (!(b65.X > 0 && b65.Y > 0 && b65.Z > 0 && s65.X > 0 && s65.Y > 0 && s65.Z > 0)) return;
        // The ratios take out the mismatch already present under D65. With X 21 for the standard
        // and 20 for the prediction, rX is 1.05 and scales the prediction's X under illuminant A,
        // so what remains is due to the change of light. The check above keeps the divisors
        // positive.
        const float rX = s65.X / b65.X, rY = s65.Y / b65.Y, rZ = s65.Z / b65.Z;
        if (!tables.use(IlluminantA)) return;
        if (!ReflectanceToLab(standard, sA)) return;
        if (!ReflectanceToLab(predicted, bA)) return;
        const Colorimetry& c = colorimetry();
        float L, a, b, dL, da, db, C1, C2, h1, h2, dC, dH, dE;
        XyzToLab(bA.X * rX, bA.Y * rY, bA.Z * rZ, c.WhitePointX, c.WhitePointZ, L, a, b);
        LabDifference(sA.L, sA.a, sA.b, L, a, b, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
        if (std::isfinite(dE)) index = dE;
    }();
    out.metamerismIndex = index;
    for (int k = 0; k < 6; ++k) {
        // A reference into the result, so LabDifference writes straight to it; 0 stands when the
        // tables or either evaluated curve are not available.
        float& dE = out.differences[static_cast<std::size_t>(k)];
        dE = 0;
        if (!tables.use(SixIlluminants[k])) continue;
        const EvaluatedCurve s = evaluateCurve(standard);
        const EvaluatedCurve b = evaluateCurve(predicted);
        if (!s.present || !b.present) continue;
        float dL, da, db, C1, C2, h1, h2, dC, dH;
        LabDifference(s.lab.L, s.lab.a, s.lab.b, b.lab.L, b.lab.a, b.lab.b, dL, da, db, C1, C2, h1, h2, dC, dH, dE);
    }
    // Valid means both curves were there to compare; a single figure may still be 0 because its
    // illuminant could not be used.
    out.valid = true;
    return out;
}

// Reflectance from a mixture's K/S: 100 % where the K/S is not above 0.
Curve reflectanceOf(const Curve& ks) {
    Curve r;
    predictedReflectance(ks, r);
    return r;
}

// Puts back, on every exit path, what one row changes of the program-wide state that the main
// window evaluates with: the material and the dyed-sample curve.
class RowStateScope {
public:
    RowStateScope() : material_(shared().CurrentMaterial) {}
    ~RowStateScope() {
        auto& s = shared();
        s.CurrentMaterial = material_;
        // The curve ends as zeros at points 1..31, whatever it held before the row.
        for (int i = 1; i <= 31; ++i) s.BatchReflectance[i] = 0.0f;
    }
    RowStateScope(const RowStateScope&) = delete;
    RowStateScope& operator=(const RowStateScope&) = delete;

private:
    int16_t material_;
};

}  // namespace

RowDifferences rowDifferences(const Curve& standard, const Curve& predicted, colour::WeightingTableSet* tables) {
    RowDifferences out;
    if (!colour::isPresent(standard) || !colour::isPresent(predicted)) return out;
    if (tables) return keptTableDifferences(standard, predicted, *tables);
    auto& v = sampleEvaluation().QcResultVector;
    // Cleared first so that an index left by an earlier evaluation cannot pass for this row's.
    v[40] = 0.0f;
    DifferencesUnderIlluminants(standard, predicted);
    out.metamerismIndex = v[40];
    for (int k = 0; k < 6; ++k) out.differences[static_cast<std::size_t>(k)] = v[41 + k];
    out.valid = true;
    return out;
}

// The row comes back with computed false when no name is given or either pass fails; stopped may
// still be set by then, so the two flags are read separately.
MiRowResult computeMiRow(const platform::Bounded<std::string, 1, 9>& names, int16_t material, int choice,
                         colour::WeightingTableSet* tables) {
    MiRowResult row;
    auto& s = shared();
    bool anyName = false;
    for (int d = 1; d <= 9; ++d) {
        s.RecipeDyeNames[d] = names[d];
        anyName |= !names[d].empty();
    }
    if (!anyName) return row;
    s.SelectedIlluminant = rowIlluminantCode(choice);

    // Must stand before CurrentMaterial is assigned, since it saves the value it finds when
    // constructed.
    RowStateScope rowState;
    colour::ColorimetricSettingScope setting;  // the row's illuminant never outlives the row
    s.CurrentMaterial = material;
    for (int i = 1; i <= 31; ++i) s.BatchReflectance[i] = 0.0f;
    // The first pass starts from zero amounts: each dye's level is chosen against the standard
    // alone, never by what the row computed before left.
    for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = 0.0f;

    RowAmounts c;
    float objective = 0, q = 1;
    int16_t mode = 0;
    if (!CorrectRecipeByColourDifference(objective, c, q, mode)) return row;
    row.stopped |= searchControl().StopRequested;
    // The first pass's prediction takes the place of a dyed sample, and its amounts become the
    // recipe that the second pass corrects. They have to be stored now, because the second call
    // reuses c and BestMixtureKs is read again after it.
    s.BatchReflectance = reflectanceOf(s.BestMixtureKs);
    s.BatchReflectance[0] = 0.0f;
    for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = c[d];

    mode = 1;
    if (!CorrectRecipeByColourDifference(objective, c, q, mode)) return row;
    row.stopped |= searchControl().StopRequested;
    if (!std::isfinite(q)) q = 1;
    s.MixtureKs = reflectanceOf(s.BestMixtureKs);
    row.predicted = s.MixtureKs;
    row.predicted[0] = 0.0f;

    for (int d = 1; d <= 9; ++d) {
        row.usable[d] = s.RecipeLevelConcentrations[d] > 0.0f;
        row.amounts[d] = 0.0f;
        if (!row.usable[d]) continue;
        // Final amount = first-pass amount + q x second-pass correction: 0.80 with a correction of
        // 0.10 and q 0.5 gives 0.85. A negative result is kept in the row but adds nothing to the
        // cost.
        const float amount = s.RecipeConcentrations[d] + q * c[d];
        row.amounts[d] = std::isfinite(amount) ? amount : 0.0f;
        // Amounts count as percentages of the unit price: 2.0 at a price of 30 adds 0.6.
        if (row.amounts[d] > 0.0f) row.cost += row.amounts[d] / 100.0f * s.RecipeUnitPrices[d];
    }
    if (!std::isfinite(row.cost)) row.cost = 0.0f;

    row.differences = rowDifferences(s.StandardReflectance, row.predicted, tables);

    float factor = 0;
    ReflectanceToKs(s.StandardReflectance, s.WorkStandardKs);
    NormaliseCurve(s.WorkStandardKs, s.WorkStandardKsNorm, factor);
    NormaliseCurve(s.BestMixtureKs, s.WorkBatchKsScaled, factor);
    row.standardNorm = s.WorkStandardKsNorm;
    row.predictionNorm = s.WorkBatchKsScaled;
    float line = 0;
    // Only the 25 points 4..28 count, so a gap of 4 at each gives 100 / 100 = 1. The result pages'
    // mode 1 score sums all 31 points and is not directly comparable.
    for (int p = 4; p <= 28; ++p) line += std::fabs(s.WorkStandardKsNorm[p] - s.WorkBatchKsScaled[p]);
    row.lineFigure = std::isfinite(line) ? line / 100.0f : 0.0f;
    float shape = 0;
    colour::CurveShapeDifference(s.WorkStandardKsNorm, s.WorkBatchKsScaled, shape);
    row.shapeFigure = std::isfinite(shape) ? shape : 0.0f;
    // Set last, so a true value means that every figure of the row has been filled.
    row.computed = true;
    return row;
}

}  // namespace tinctor::engine
