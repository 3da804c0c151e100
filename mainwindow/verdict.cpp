/*
 * Grades one sample twice from the same figures, first against limit1 and limit2, then against
 * limit1b and 6.5, so one E can get two different verdicts.
 */
#include "mainwindow/verdict.h"

#include <cmath>

namespace tinctor::mainwindow {

Verdicts judgeSample(const VerdictFigures& f, float limit1, float limit2, float limit1b) {
    // A B of exactly 100 counts as lighter.
    const bool darker = f.B && std::isfinite(*f.B) ? *f.B > 100.0f : f.sampleHasColour;
    Verdicts v;
    if (f.E <= limit1) {
        v.first = 1;
    } else if (f.E > limit2) {
        v.first = 5;
        v.mark = 12;
    } else if (f.h > f.shadeReference) {
        v.first = 4;
        v.mark = 14;
    } else {
        v.first = darker ? 2 : 3;
        v.mark = 15;
    }
    if (f.E <= limit1b) v.kept = 1;
    else if (f.E > 6.5f) v.kept = 5;
    else if (f.shadeReference > f.h) v.kept = darker ? 2 : 3;
    else v.kept = 4;
    return v;
}

}  // namespace tinctor::mainwindow
