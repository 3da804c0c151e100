// The colour description window's number boxes: which typed texts they keep.
#include "huecircle/description_entries.h"

#include <cmath>
#include <string>

#include "platform/cp950.h"
#include "platform/numeric_text.h"

namespace tinctor::huecircle {

bool descriptionEntryKeeps(int index, std::string_view text) {
    // A dye code goes into the main window's grid, whose code field keeps 20 bytes.
    if (index >= 0 && index <= 8) {
        std::string code(text);
        const auto first = code.find_first_not_of(' ');
        code = first == std::string::npos ? std::string() : code.substr(first, code.find_last_not_of(' ') - first + 1);
        return platform::encodeCp950(code).size() <= 20;
    }
    double high = 0;
    if ((index >= 9 && index <= 26) || (index >= 29 && index <= 37))
        high = 999.99999;
    else if (index == 27 || index == 28)
        high = 20;
    else if (index >= 39 && index <= 43)
        high = 20000;  // the list's line step, margins and columns, in twips: within a page
    else if (index == 44)
        high = 10000;  // the live CIELAB window's size (its lower end is told when it is applied)
    else
        return true;
    std::string shown(text);
    const auto b = shown.find_first_not_of(' ');
    if (b == std::string::npos) return true;
    shown = shown.substr(b, shown.find_last_not_of(' ') - b + 1);
    double v = 0;
    if (shown.size() > LongestAmountText || !platform::wholeNumber(shown, v)) return false;
    // Twips are whole: a fraction would be rounded away.
    if (index >= 39 && v != std::nearbyint(v)) return false;
    return v >= 0 && v <= high;
}

}  // namespace tinctor::huecircle
