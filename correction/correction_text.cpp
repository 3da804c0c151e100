/*
 * Formats positive figures for the window's cells and passes cell text on.
 */
#include "correction/correction_text.h"

#include <cmath>

#include "platform/format_pattern.h"

namespace tinctor::correction {

// NaN already fails the first test; infinity needs isfinite to come out empty.
std::string positiveOrEmpty(double value, std::string_view pattern) {
    return value > 0 && std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string();
}

void showIn(QWidget& control, const std::string& text) { putText(control, text); }

}  // namespace tinctor::correction
