/*
 * Turns two curves into grades on two scales. gradeSamples converts both to Lab, scales their
 * distance by the first one's chroma and a percentage, and passes that single number to
 * gradeOnScale once per scale. The step tables and the texts run in parallel, so one entry number
 * picks both a threshold and its text.
 */
#include "engine/qc/grey_scale_grading.h"

#include <array>
#include <cmath>

#include "colour/colorimetry.h"

namespace tinctor::engine {
namespace {

constexpr std::array<double, 9> ChangeSteps{0, 0.8, 1.7, 2.5, 3.4, 4.8, 6.8, 9.6, 13.6};
// Grade 2 at 16 lies within the published tolerance of its nominal value.
constexpr std::array<double, 9> StainingSteps{0, 2.2, 4.3, 6, 8.5, 12, 16, 24, 34.1};
constexpr std::array<const char*, 9> GradeTexts{"  5  ", " 4-5 ", "  4  ", " 3-4 ", "  3  ",
                                                " 2-3 ", "  2  ", " 1-2 ", "  1  "};

}  // namespace

// Entries count from 1; a j outside 1..9 makes at() throw std::out_of_range.
double greyScaleStep(GreyScale scale, int j) {
    const auto& steps = scale == GreyScale::ColourChange ? ChangeSteps : StainingSteps;
    return steps.at(static_cast<std::size_t>(j - 1));
}

GreyScaleResult gradeOnScale(GreyScale scale, double D) {
    GreyScaleResult r;
    if (!(D > 0)) {  // 0, below 0 (a chroma beyond 200) or not a number: no difference
        r.grade = 5;
        r.text = GradeTexts[0];
        return r;
    }
    // Stays 1 when D lies beyond the last entry and the loop finds no interval.
    r.grade = 1;
    for (int k = 2; k <= 9; ++k) {
        const double upper = greyScaleStep(scale, k);
        if (D <= upper) {
            const double lower = greyScaleStep(scale, k - 1);
            // On the colour change scale, D = 2.0 falls between 1.7 and 2.5 (k = 4): 4 - 0.375 *
            // 0.5 = 3.8125, while the nearest entry, 1.7, gives the text "  4  ".
            r.grade = static_cast<float>(5 - 0.5 * (k - 2) - (D - lower) / (upper - lower) * 0.5);
            break;
        }
    }
    int best = 1;
    for (int j = 2; j <= 9; ++j)
        if (std::fabs(greyScaleStep(scale, j) - D) < std::fabs(greyScaleStep(scale, best) - D)) best = j;
    r.text = GradeTexts[static_cast<std::size_t>(best - 1)];
    return r;
}

double gradedDifference(double deltaE, double chroma1, int percent) {
    // A deltaE of 4 with chroma 40 at 50 percent gives 4 * 0.8 * 0.5 = 1.6.
    return deltaE * (1 - 0.5 * chroma1 / 100) * percent / 100;
}

int16_t steppedGradePercent(int16_t percent, bool up) {
    // Each button tests only its own end, so 50 + 2 gives 52.
    int p = percent + (up ? 2 : -2);
    // Tested after the step: 128 stops at 130, but 130 reaches 132 and so becomes 150.
    if (up && p > 130) p = 150;
    if (!up && p < 70) p = 50;
    return static_cast<int16_t>(p);
}

std::optional<SampleGrades> gradeSamples(const colour::Curve& sample1, const colour::Curve& sample2, int percent) {
    colour::ColorimetricSettingScope scope;
    if (!scope.use(colour::IlluminantD65, colour::Observer10)) return std::nullopt;
    colour::ColourCoordinates one, two;
    if (!colour::ReflectanceToLab(sample1, one) || !colour::ReflectanceToLab(sample2, two)) return std::nullopt;
    const double dL = two.L - one.L, da = two.a - one.a, db = two.b - one.b;
    const double deltaE = std::sqrt(dL * dL + da * da + db * db);
    const double c1 = std::sqrt(double(one.a) * one.a + double(one.b) * one.b);
    // Only sample 1's chroma enters, so swapping the samples can change the grades.
    const double D = gradedDifference(deltaE, c1, percent);
    return SampleGrades{gradeOnScale(GreyScale::ColourChange, D), gradeOnScale(GreyScale::Staining, D)};
}

}  // namespace tinctor::engine
