/*
 * Moves values between controls and calculations: captions are read as trimmed text or a number,
 * and results go back as text and colours.
 */
#include "ui/cell_text.h"

#include <cmath>
#include <limits>

#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::ui {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone ends here, so the search from the end below always finds a character.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string textOf(const QWidget& control) { return caption(&control).trimmed().toStdString(); }

float numberIn(const QWidget& control) {
    const double v = platform::numericValue(textOf(control));
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined; 1e39 gives 0.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(v);
}

std::string formatOr(double value, std::string_view pattern) {
    return std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string("-");
}

void putText(QWidget& control, const std::string& text) { setCaption(&control, QString::fromStdString(text)); }
void paint(QWidget& control, int paletteColour) { setBackColour(&control, qb(paletteColour)); }
void paintText(QWidget& control, int paletteColour) { setForeColour(&control, qb(paletteColour)); }
void paintRgb(QWidget& control, int red, int green, int blue) { setBackColour(&control, QColor(red, green, blue)); }

}  // namespace tinctor::ui
