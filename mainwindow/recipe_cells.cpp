#include "mainwindow/recipe_cells.h"

#include <cmath>

#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

std::string trimmedText(const QWidget& control) { return ui::caption(&control).trimmed().toStdString(); }

double cellValue(const QWidget& control) { return platform::numericValue(trimmedText(control)); }

float amountIn(const QWidget& control) {
    const double v = cellValue(control);
    return std::isfinite(v) && v > 0 && v < 1e30 ? static_cast<float>(v) : 0.0f;
}

void showValue(QWidget& control, double value, const char* pattern) {
    const std::string text = std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string("---");
    ui::setCaption(&control, QString::fromStdString(text));
}

void showText(QWidget& control, const std::string& text) { ui::setCaption(&control, QString::fromStdString(text)); }

void clearCell(QWidget& control) { ui::setCaption(&control, QString()); }

void setBack(QWidget& control, int paletteColour) { ui::setBackColour(&control, ui::qb(paletteColour)); }

void setFore(QWidget& control, int paletteColour) { ui::setForeColour(&control, ui::qb(paletteColour)); }

colour::Curve rowCurve(const ui::LabelArray& row) {
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) {
        const double v = cellValue(row[i - 1]);
        curve[i] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
    return curve;
}

}  // namespace tinctor::mainwindow
