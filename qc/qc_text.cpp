#include "qc/qc_text.h"

#include <cmath>
#include <limits>

#include <QVariant>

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
// Black text on the bright red of a chosen option or an armed switch reads as dark red on red:
// while a control is red its text is white, and it gets its own colour back after.
void paint(QWidget& control, int paletteColour) {
    constexpr const char* TextBeforeRed = "tinctorTextBeforeRed";
    constexpr int Red = 12;
    const QVariant before = control.property(TextBeforeRed);
    if (paletteColour == Red) {
        if (!before.isValid()) control.setProperty(TextBeforeRed, ui::foreColour(&control));
        ui::setForeColour(&control, ui::qb(15));
    } else if (before.isValid()) {
        ui::setForeColour(&control, before.value<QColor>());
        control.setProperty(TextBeforeRed, QVariant());
    }
    ui::setBackColour(&control, ui::qb(paletteColour));
}
void paintText(QWidget& control, int paletteColour) { ui::setForeColour(&control, ui::qb(paletteColour)); }

int backColourNumber(const QWidget& control) {
    const QColor c = ui::backColour(&control);
    for (int n = 0; n < 16; ++n)
        if (ui::qb(n) == c) return n;
    return -1;
}

}  // namespace tinctor::qc
