#pragma once
// Small helpers of the colour library window: captions as texts and numbers, formats, colours.
#include <QWidget>
#include <cmath>
#include <string>
#include <string_view>

#include "colour/curve.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::library {

inline void display(QWidget& control, std::string_view text) {
    ui::setCaption(&control, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
inline void paint(QWidget& control, int paletteColour) { ui::setBackColour(&control, ui::qb(paletteColour)); }
inline std::string textOf(const QWidget& control) {
    return platform::trimmed(ui::caption(&control).toStdString());
}
// The number a caption shows (0 when it begins with none).
inline double numberOf(const QWidget& control) {
    const double v = platform::numericValue(textOf(control));
    return std::isfinite(v) ? v : 0.0;
}
inline int32_t wholeNumberOf(const QWidget& control) { return platform::toInt32(numberOf(control)); }
inline std::string format(double value, std::string_view pattern) { return platform::formatPattern(value, pattern); }
inline std::string positiveOrEmpty(float value, std::string_view pattern) {
    return value > 0 ? format(value, pattern) : std::string();
}
// The smallest positive point of a curve (the first of equal ones), 0 when none is positive.
inline int lowestPositivePoint(const colour::Curve& curve) {
    int lowest = 0;
    for (int p = 1; p <= 31; ++p)
        if (curve[p] > 0 && (lowest == 0 || curve[p] < curve[lowest])) lowest = p;
    return lowest;
}

}  // namespace tinctor::library
