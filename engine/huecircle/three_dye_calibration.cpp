/*
 * Solves how much of three dyes' reference colours meets a target, turns the amounts really used
 * into correction factors, and stages these as the dyes' reference amounts. The calculation fills
 * the program's shared solve rows, runs the solve with scales of 1, divides, and runs it again
 * with the factors as scales. Calibration takes such a result only while the input still equals
 * the one it was calculated for. Dye records pass through the shared DchDyeBuffer, so each is used
 * before the next lookup.
 */
#include "engine/huecircle/three_dye_calibration.h"

#include <cmath>

#include "colour/hue_circle_model.h"
#include "colour/three_dye_solve.h"
#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"

namespace tinctor::engine {

namespace {

// Places in a solve row: the right-hand side, the amount the solve leaves, and the scale its dye's
// amount is multiplied by. Places 1 to 3 hold the dyes' strengths.
constexpr int RightHandSide = 0, Amount = 4, Scale = 10;

// Starts from a fresh result, so figures already worked out before the stop are not handed on.
ThreeDyeResult stopped(CalculatorStop why, bool solved) {
    ThreeDyeResult r;
    r.Stop = why;
    r.Solved = solved;
    return r;
}

bool positive(float v) { return v > 0 && std::isfinite(v); }

}  // namespace

// The amounts and first results are tested as well as the factors, because two negatives would
// give a factor above 0: -2 / -4 = 0.5.
bool ThreeDyeResult::calibrates(const ThreeDyeInput& input) const {
    if (!complete()) return false;
    for (int k = 0; k < 3; ++k)
        if (!positive(First[k]) || !positive(Factors[k]) || !positive(input.Amounts[k])) return false;
    return true;
}

ThreeDyeResult calculateThreeDyeSet(const ThreeDyeInput& input) {
    auto& solve = colour::threeDyeSolve();
    solve.reset();
    // 1. Each dye's strengths at its reference colour make its column; its scale is 1.
    for (int k = 1; k <= 3; ++k) {
        const std::string& code = input.Codes[k - 1];
        if (code.empty()) return stopped(CalculatorStop::EmptySlot, false);
        int32_t record = 0;
        if (!DchDyeFile(7, record, code)) return stopped(CalculatorStop::FileFailed, false);
        if (record < 1) return stopped(CalculatorStop::CodeNotFound, false);
        const DchDyeRecord& dye = listFiles().DchDyeBuffer;
        float yellow = 0, red = 0, blue = 0, hue = dye.Hue, chroma = dye.Chroma, depth = dye.Depth;
        colour::PrimariesToDch(2, yellow, red, blue, hue, chroma, depth);
        solve.row(1)[k] = yellow;
        solve.row(2)[k] = red;
        solve.row(3)[k] = blue;
        solve.row(k)[Scale] = 1;
    }
    // 2. The target's strengths are the right-hand sides.
    if (!(input.TargetDepth >= CalculatorMinimumDepth)) return stopped(CalculatorStop::TargetTooPale, false);
    float yellow = 0, red = 0, blue = 0, hue = input.TargetHue, chroma = input.TargetChroma,
          depth = input.TargetDepth;
    colour::PrimariesToDch(2, yellow, red, blue, hue, chroma, depth);
    solve.row(1)[RightHandSide] = yellow;
    solve.row(2)[RightHandSide] = red;
    solve.row(3)[RightHandSide] = blue;
    // 3. Reference colours of each dye that reach the target.
    colour::SolveThreeByThree();
    ThreeDyeResult r;
    r.Solved = true;
    for (int k = 1; k <= 3; ++k) {
        // A first result is the divisor of its factor below, so 0 has to stop the run here.
        r.First[k - 1] = solve.row(k)[Amount];
        if (r.First[k - 1] == 0 || !std::isfinite(r.First[k - 1])) return stopped(CalculatorStop::FirstResultZero, true);
    }
    // 4. The factors: what reached the target per reference colour.
    for (int k = 0; k < 3; ++k) {
        // An amount of 3 for a first result of 2 gives 1.5; as a scale in step 5 it turns the 2
        // back into 3.
        r.Factors[k] = input.Amounts[k] / r.First[k];
        if (!std::isfinite(r.Factors[k])) return stopped(CalculatorStop::FactorNotFinite, true);
    }
    r.Stop = CalculatorStop::None;
    // 5. With the factors as scales the solve gives back the amounts (up to the clamp); a zero
    // factor (no amount given) leaves nothing to solve.
    if (r.Factors[0] != 0 && r.Factors[1] != 0 && r.Factors[2] != 0) {
        for (int k = 1; k <= 3; ++k) solve.row(k)[Scale] = r.Factors[k - 1];
        colour::SolveThreeByThree();
        for (int k = 1; k <= 3; ++k) r.Second[k - 1] = solve.row(k)[Amount];
        r.SecondShown = true;
    }
    return r;
}

CalibrationOutcome calibrateReferenceAmounts(const ThreeDyeInput& calculatedFor, const ThreeDyeResult& result,
                                             const ThreeDyeInput& current, RecordBatch& batch) {
    if (!(calculatedFor == current) || !result.calibrates(current)) return CalibrationOutcome::Refused;
    for (int k = 0; k < 3; ++k) {
        int32_t record = 0;
        // The lookup also loads the dye's whole record, so that only its reference amount differs
        // when it is staged.
        if (!DchDyeFile(7, record, current.Codes[k])) return CalibrationOutcome::FileFailed;
        if (record < 1) continue;
        listFiles().DchDyeBuffer.ReferenceAmount = result.Factors[k];
        putDchDye(batch, record, listFiles().DchDyeBuffer);
    }
    return CalibrationOutcome::Written;
}

CalibrationOutcome calibrateReferenceAmounts(const ThreeDyeInput& calculatedFor, const ThreeDyeResult& result,
                                             const ThreeDyeInput& current) {
    // Nothing is committed until all three dyes have been gone through; a failed lookup of the
    // third drops what was staged for the first two.
    RecordBatch batch;
    const CalibrationOutcome outcome = calibrateReferenceAmounts(calculatedFor, result, current, batch);
    if (outcome != CalibrationOutcome::Written) return outcome;
    return batch.commit() ? outcome : CalibrationOutcome::FileFailed;
}

}  // namespace tinctor::engine
