#pragma once
// The three-dye calculator of the hue-circle dye data: for three dyes (by code in DCHR.dat)
// and a target colour, how many reference colours of each dye reach the target (the first
// results), the correction factor of each dye (the amount that really reached the target
// divided by its first result), and the same solve with the factors as scales (the second
// results, which give back the amounts). Calibration writes the factors into the dyes'
// reference amounts: since a recipe amount a counts as a / R of the dye's colour, R := m / x
// makes the three-dye solve of the target give the amounts that really reached it.
#include <array>
#include <string>

namespace tinctor::engine {

// The lowest target depth the calculator works on.
inline constexpr float CalculatorMinimumDepth = 26;

struct ThreeDyeInput {
    std::array<std::string, 3> Codes;  // trimmed as compared
    float TargetDepth = 0, TargetChroma = 0, TargetHue = 0;
    std::array<float, 3> Amounts{};  // what reached the target
    bool operator==(const ThreeDyeInput&) const = default;
};

// Why the calculator did not complete.
enum class CalculatorStop {
    None,             // completed
    EmptySlot,        // a slot has no code
    CodeNotFound,     // a code is not in DCHR.dat
    FileFailed,       // DCHR.dat could not be read
    TargetTooPale,    // target D below 26 (or no number)
    FirstResultZero,  // a dye takes no part: its factor has no value
    FactorNotFinite,  // a factor overflowed
};

struct ThreeDyeResult {
    CalculatorStop Stop = CalculatorStop::EmptySlot;
    bool Solved = false;           // the first solve ran (the target may be marked)
    std::array<float, 3> First{};  // reference colours of each dye, clamped to +-99.9999
    std::array<float, 3> Factors{};
    bool SecondShown = false;  // the second solve ran: every factor non-zero
    std::array<float, 3> Second{};
    bool complete() const { return Stop == CalculatorStop::None; }
    // Whether the factors may become reference amounts: completed, every first result, amount
    // and factor above 0 and finite.
    bool calibrates(const ThreeDyeInput& input) const;
};

// Runs the calculator through the program's three-dye solve. A result that did not complete
// holds no figures (every first and second result and factor 0).
ThreeDyeResult calculateThreeDyeSet(const ThreeDyeInput& input);

enum class CalibrationOutcome { Written, Refused, FileFailed };

// R of the three dyes := their factors, when `result` was calculated for `input` (the caller
// passes the input of its last calculation and the current one; they must be equal) and
// calibrates; otherwise nothing is written. A dye no longer found is skipped.
// The three records land together (engine/records/record_batch.h).
CalibrationOutcome calibrateReferenceAmounts(const ThreeDyeInput& calculatedFor, const ThreeDyeResult& result,
                                             const ThreeDyeInput& current);
// The same, staged into `batch` (Written: staged) for a SAVE that writes them with the set.
class RecordBatch;
CalibrationOutcome calibrateReferenceAmounts(const ThreeDyeInput& calculatedFor, const ThreeDyeResult& result,
                                             const ThreeDyeInput& current, RecordBatch& batch);

}  // namespace tinctor::engine
