#pragma once
// The grey-scale grades of the whiteness window: how far sample 2 lies from sample 1 on the
// AATCC scale for colour change and on the one for staining, as a grade text ("  5  " to
// "  1  ") and as a number interpolated linearly between the grades.
#include <cstdint>
#include <optional>
#include <string>

#include "colour/curve.h"

namespace tinctor::engine {

enum class GreyScale { ColourChange, Staining };

struct GreyScaleResult {
    float grade = 0;   // 5 .. 1
    std::string text;  // five characters
};

// The CIELAB difference at which the scale places entry j (1..9; grade 5 - 0.5 (j - 1)).
double greyScaleStep(GreyScale scale, int j);
// The grade of a graded difference D: linear between the entries around D (an entry's own
// difference counts as reached), 1 beyond the last entry, 5 for D of 0 or below; the text
// of the nearest entry, the lower entry on a tie.
GreyScaleResult gradeOnScale(GreyScale scale, double D);
// The difference graded: ΔE × (1 - 0.5 C1*/100) × percent / 100, C1* the chroma of sample 1.
double gradedDifference(double deltaE, double chroma1, int percent);

// The grading percentage after "+" (up) or "-": steps of 2; a "+" above 130 becomes 150, a
// "-" below 70 becomes 50.
int16_t steppedGradePercent(int16_t percent, bool up);

struct SampleGrades {
    GreyScaleResult change, staining;
};
// Both grades of sample 2 against sample 1 under D65 and the 10-degree observer (CIE 1976
// ΔE); nothing unless both curves convert. The caller's colorimetric setting is kept.
std::optional<SampleGrades> gradeSamples(const colour::Curve& sample1, const colour::Curve& sample2, int percent);

}  // namespace tinctor::engine
