// The whiteness and yellowness formulas against a hand calculation, and the grey-scale
// grading as a table of the AATCC steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/qc/grey_scale_grading.h"
#include "engine/qc/whiteness_indices.h"

namespace tinctor::engine {
namespace {

// X 80, Y 85, Z 100 against the D65/10 white (94.811, 100, 107.304): x = 0.301887,
// y = 0.320755, z = 0.377358, xn = 0.313798, yn = 0.330966 (worked on paper).
TEST(WhitenessFormulas, HandWorkedSample) {
    EXPECT_NEAR(cieWhiteness(80, 85, 100, 94.811, 107.304), 111.9665, 1e-3);
    EXPECT_NEAR(cieTint10(80, 85, 100, 94.811, 107.304), 4.0844, 1e-3);
    EXPECT_NEAR(astmWhiteness(85, 100), 83.8, 1e-9);
    EXPECT_NEAR(astmYellowness(80, 85, 100), -4.2353, 1e-3);
}

TEST(WhitenessFormulas, ThePerfectWhiteIsWhitenessHundredWithoutTint) {
    EXPECT_NEAR(cieWhiteness(94.811, 100, 107.304, 94.811, 107.304), 100.0, 1e-9);
    EXPECT_NEAR(cieTint10(94.811, 100, 107.304, 94.811, 107.304), 0.0, 1e-9);
}

TEST(WhitenessFormulas, BlackGivesFiniteValues) {
    EXPECT_TRUE(std::isfinite(cieWhiteness(0, 0, 0, 94.811, 107.304)));
    EXPECT_TRUE(std::isfinite(astmYellowness(0, 0, 0)));
}

struct GradeCase {
    GreyScale scale;
    double D;
    float grade;
    const char* text;
};

TEST(GreyScaleGrading, GradesAndTextsOfTheSteps) {
    const GradeCase cases[] = {
        {GreyScale::ColourChange, 0, 5, "  5  "},
        {GreyScale::ColourChange, -3, 5, "  5  "},
        {GreyScale::ColourChange, 0.8, 4.5f, " 4-5 "},
        {GreyScale::ColourChange, 1.0, 4.3889f, " 4-5 "},  // 4.5 - 0.2/0.9 × 0.5
        {GreyScale::ColourChange, 13.6, 1, "  1  "},
        {GreyScale::ColourChange, 40, 1, "  1  "},
        {GreyScale::ColourChange, 1.25, 4.25f, " 4-5 "},  // halfway 0.8..1.7; equal distance: lower j
        {GreyScale::Staining, 16, 2, "  2  "},
        {GreyScale::Staining, 20, 1.75f, "  2  "},  // 16 and 24 equally far: the lower entry
        {GreyScale::Staining, 1.1, 4.75f, "  5  "},  // 0 and 2.2 equally far
    };
    for (const auto& c : cases) {
        const GreyScaleResult r = gradeOnScale(c.scale, c.D);
        EXPECT_NEAR(r.grade, c.grade, 1e-4) << c.D;
        EXPECT_EQ(r.text, c.text) << c.D;
    }
    EXPECT_EQ(gradeOnScale(GreyScale::Staining, std::numeric_limits<double>::quiet_NaN()).grade, 5);
}

TEST(GreyScaleGrading, DifferenceIsScaledByChromaAndPercent) {
    // Percent 50 with C1* 0: ΔE 1.6 grades like 0.8.
    EXPECT_NEAR(gradedDifference(1.6, 0, 50), 0.8, 1e-12);
    EXPECT_NEAR(gradeOnScale(GreyScale::ColourChange, gradedDifference(1.6, 0, 50)).grade, 4.5f, 1e-5);
    // Chroma 100 halves it.
    EXPECT_NEAR(gradedDifference(3.0, 100, 100), 1.5, 1e-12);
}

TEST(GreyScaleGrading, PercentSteps) {
    int16_t p = 100;
    for (int i = 0; i < 15; ++i) p = steppedGradePercent(p, true);
    EXPECT_EQ(p, 130);
    EXPECT_EQ(p = steppedGradePercent(p, true), 150);
    EXPECT_EQ(steppedGradePercent(150, true), 150);
    EXPECT_EQ(steppedGradePercent(150, false), 148);
    EXPECT_EQ(steppedGradePercent(70, false), 50);
    EXPECT_EQ(steppedGradePercent(50, true), 52);
}

}  // namespace
}  // namespace tinctor::engine
