#include "qc/qc_text.h"

#include <cmath>
#include <limits>

#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::qc {

std::string textOf(const QWidget& control) { return ui::caption(&control).trimmed().toStdString(); }
std::string rawTextOf(const QWidget& control) { return ui::caption(&control).toStdString(); }

double numberIn(const QWidget& control) {
    const double v = platform::numericValue(textOf(control));
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0;
    return v;
}

std::string formatted(double value, std::string_view pattern) {
    return std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string();
}

void putText(QWidget& control, const std::string& text) { ui::setCaption(&control, QString::fromStdString(text)); }
void paint(QWidget& control, int paletteColour) { ui::setBackColour(&control, ui::qb(paletteColour)); }
void paintText(QWidget& control, int paletteColour) { ui::setForeColour(&control, ui::qb(paletteColour)); }

int backColourNumber(const QWidget& control) {
    const QColor c = ui::backColour(&control);
    for (int n = 0; n < 16; ++n)
        if (ui::qb(n) == c) return n;
    return -1;
}

}  // namespace tinctor::qc
