#pragma once
// What the result pages of the automatic combination search print in a candidate's picture:
// the place and size of the dye rows, which depend on how many rows are listed, and the
// concentration text.
#include <string>

namespace tinctor::engine {

struct CandidateTextLayout {
    int nameLeft = 50;
    float fontSize = 18;
    int lineStep = 400;
    int firstY = 1200;
    int concentrationLeft = 2500;
};

// The layout for `rows` listed rows (1..9; fewer is taken as 1, more as 9).
CandidateTextLayout candidateTextLayout(int rows);

// A concentration as a page prints it: "#0.00000", or "---------" when it is 5e-6 or less (a dye
// the solve gave nothing, or one not found).
std::string candidateConcentrationText(float concentration);

}  // namespace tinctor::engine
