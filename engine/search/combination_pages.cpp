/*
 * Gives the text positions for a number of listed dye rows and the printed form of a
 * concentration.
 */
#include "engine/search/combination_pages.h"

#include <algorithm>

#include "platform/format_pattern.h"

namespace tinctor::engine {

CandidateTextLayout candidateTextLayout(int rows) {
    static constexpr CandidateTextLayout table[9] = {
        {50, 18, 400, 1200, 2500}, {50, 18, 400, 900, 2500}, {50, 18, 400, 700, 2500},
        {50, 17, 400, 500, 2600},  {50, 14, 330, 400, 2700}, {50, 14, 270, 400, 2700},
        {50, 12, 240, 400, 2800},  {50, 12, 220, 300, 2800}, {50, 12, 210, 270, 2800},
    };
    return table[std::clamp(rows, 1, 9) - 1];
}

std::string candidateConcentrationText(float concentration) {
    // Written as a negated `>` so that a NaN gives the dashes too; `<= 5e-6f` would send it on to
    // the number format.
    if (!(concentration > 5e-6f)) return "---------";
    return platform::formatPattern(concentration, "#0.00000");
}

}  // namespace tinctor::engine
