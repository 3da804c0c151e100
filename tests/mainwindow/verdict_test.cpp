// The verdict's edges, worked by hand: E at the pass limit, h equal to the shade reference,
// E = 7 with an upper limit of 8, B of 100 against 101, and the strength colours of B.
#include "mainwindow/verdict.h"

#include <gtest/gtest.h>

#include "mainwindow/recipe_arithmetic.h"

namespace tinctor::mainwindow {
namespace {

TEST(Verdict, EdgesOfBothEvaluationsAndTheStrengthColour) {
    struct Case {
        const char* what;
        float E, h, reference;
        std::optional<float> B;
        float limit1, limit2;
        int first, mark, kept, strength;
    };
    const Case cases[] = {
        // Pass limit 0.5: E = 0.5 passes both evaluations; 0.51 does not.
        {"E at the limit", 0.5f, 0.3f, 0.2f, 101.0f, 0.5f, 6.0f, 1, 0, 1, 7},
        {"E just above the limit", 0.51f, 0.3f, 0.2f, 101.0f, 0.5f, 6.0f, 4, 14, 4, 7},
        // h equal to the reference: the first evaluation goes by B, the second says shade off.
        {"h at the reference, B 101", 2.0f, 1.0f, 1.0f, 101.0f, 0.5f, 6.0f, 2, 15, 4, 7},
        {"h at the reference, B 100", 2.0f, 1.0f, 1.0f, 100.0f, 0.5f, 6.0f, 3, 15, 4, 7},
        // E = 7 within limit 2 = 8: shade off or darker / lighter first, too large second.
        {"E 7, limit 8, shade", 7.0f, 3.0f, 2.0f, 101.0f, 0.5f, 8.0f, 4, 14, 5, 7},
        {"E 7, limit 8, depth", 7.0f, 1.0f, 2.0f, 101.0f, 0.5f, 8.0f, 2, 15, 5, 7},
        // Darker against lighter: B 101 is darker ("偏深"), B 100 lighter ("偏淺").
        {"B 101", 2.0f, 0.5f, 1.5f, 101.0f, 0.5f, 6.0f, 2, 15, 2, 7},
        {"B 100", 2.0f, 0.5f, 1.5f, 100.0f, 0.5f, 6.0f, 3, 15, 3, 7},
        // Above limit 2 but within 6.5: too large first, by the shade second.
        {"E 6.2 over limit 6", 6.2f, 1.0f, 2.0f, 95.0f, 0.5f, 6.0f, 5, 12, 3, 14},
        {"B 90", 2.0f, 0.5f, 1.5f, 90.0f, 0.5f, 6.0f, 3, 15, 3, 13},
        {"B 110", 2.0f, 0.5f, 1.5f, 110.0f, 0.5f, 6.0f, 2, 15, 2, 13},
        {"B 105", 2.0f, 0.5f, 1.5f, 105.0f, 0.5f, 6.0f, 2, 15, 2, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VerdictFigures f;
        f.E = c.E;
        f.h = c.h;
        f.shadeReference = c.reference;
        f.B = c.B;
        const Verdicts v = judgeSample(f, c.limit1, c.limit2, c.limit1);
        EXPECT_EQ(v.first, c.first);
        EXPECT_EQ(v.mark, c.mark);
        EXPECT_EQ(v.kept, c.kept);
        EXPECT_EQ(strengthBand(c.B), c.strength);
    }
}

TEST(Verdict, TheSecondEvaluationHasItsOwnLowerLimit) {
    // Limit 0.1 passes the first evaluation's test unchanged; the second uses 0.65 instead.
    VerdictFigures f;
    f.E = 0.3f;
    f.h = 0.2f;
    f.shadeReference = 0.1f;
    f.B = 100.0f;
    const Verdicts v = judgeSample(f, 0.1f, 6.0f, 0.65f);
    EXPECT_EQ(v.first, 4);
    EXPECT_EQ(v.kept, 1);
}

TEST(Verdict, WithoutBandRatioASampleWithColourIsTheDarker) {
    VerdictFigures f;
    f.E = 2.0f;
    f.h = 0.5f;
    f.shadeReference = 1.5f;
    f.sampleHasColour = true;
    EXPECT_EQ(judgeSample(f, 0.5f, 6.0f, 0.5f).kept, 2);
    f.sampleHasColour = false;
    EXPECT_EQ(judgeSample(f, 0.5f, 6.0f, 0.5f).kept, 3);
}

}  // namespace
}  // namespace tinctor::mainwindow
