#pragma once
// How a calculation window reads and writes its cells: texts trimmed, numbers by their leading
// number, values by display pattern, colours by palette number.
#include <QWidget>
#include <string>
#include <string_view>

namespace tinctor::ui {

// The text without blanks and tabs at either end.
std::string trimmed(std::string_view text);
// The trimmed caption or text of a control.
std::string textOf(const QWidget& control);
// The number at the start of a control's text (characters after it ignored); 0 for none or
// for a value beyond single precision.
float numberIn(const QWidget& control);
// A value by pattern; a value that is not finite gives "-".
std::string formatOr(double value, std::string_view pattern);
void putText(QWidget& control, const std::string& text);
void paint(QWidget& control, int paletteColour);
void paintText(QWidget& control, int paletteColour);
void paintRgb(QWidget& control, int red, int green, int blue);

}  // namespace tinctor::ui
