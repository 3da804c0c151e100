#pragma once
// The verdict of a dyed sample against its standard, from the evaluation's figures: the
// first evaluation (the prompt's verdict and the panel's marks) and the second (the verdict
// shown and kept with the job). Screen-free, so that its edges are checked on their own.
#include <optional>

namespace tinctor::mainwindow {

struct VerdictFigures {
    float E = 0;               // ΔE CMC(2:1)
    float h = 0;               // the chromatic part of the CMC difference
    float shadeReference = 0;  // what h is weighed against: the lightness part
    std::optional<float> B;    // band-sum ratio, percent; none when the standard's total is 0
    bool sampleHasColour = false;  // without B, a sample with any colour counts as darker
};

struct Verdicts {
    int first = 0;  // 1 pass, 2 darker, 3 lighter, 4 shade off, 5 difference too large
    int mark = 0;   // the panel label the first evaluation marks: 0, 12, 14 or 15
    int kept = 0;   // the second evaluation's verdict, 1-5
};

// limit1 and limit2 are the first evaluation's pass limits, limit1b the second's (each as
// already replaced when out of range); the second evaluation's upper limit is always 6.5.
Verdicts judgeSample(const VerdictFigures& f, float limit1, float limit2, float limit1b);

}  // namespace tinctor::mainwindow
