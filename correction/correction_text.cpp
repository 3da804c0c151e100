#include "correction/correction_text.h"

#include <cmath>
#include <limits>

#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::correction {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string textOf(const QWidget& control) { return ui::caption(&control).trimmed().toStdString(); }

float numberIn(const QWidget& control) {
    const double v = platform::numericValue(textOf(control));
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(v);
}

std::string formatOr(double value, std::string_view pattern) {
    return std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string("-");
}

std::string positiveOrEmpty(double value, std::string_view pattern) {
    return value > 0 && std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string();
}

void putText(QWidget& control, const std::string& text) { ui::setCaption(&control, QString::fromStdString(text)); }
void showIn(QWidget& control, const std::string& text) { putText(control, text); }
void paint(QWidget& control, int paletteColour) { ui::setBackColour(&control, ui::qb(paletteColour)); }
void paintText(QWidget& control, int paletteColour) { ui::setForeColour(&control, ui::qb(paletteColour)); }

}  // namespace tinctor::correction
