#include "conversion/workbench_text.h"

#include <cmath>
#include <limits>

#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::conversion {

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

std::string amountText(float amount) { return amount == 0 ? std::string() : formatOr(amount, "##0.00000"); }

void putText(QWidget& control, const std::string& text) { ui::setCaption(&control, QString::fromStdString(text)); }
void paint(QWidget& control, int paletteColour) { ui::setBackColour(&control, ui::qb(paletteColour)); }
void paintText(QWidget& control, int paletteColour) { ui::setForeColour(&control, ui::qb(paletteColour)); }
void paintRgb(QWidget& control, int red, int green, int blue) { ui::setBackColour(&control, QColor(red, green, blue)); }

}  // namespace tinctor::conversion
