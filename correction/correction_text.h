#pragma once
// How the correction window reads and writes its cells: numbers by display pattern, texts
// trimmed, colours by palette number.
#include <QWidget>
#include <string>
#include <string_view>

namespace tinctor::correction {

std::string trimmed(std::string_view text);
// The trimmed caption or text of a control.
std::string textOf(const QWidget& control);
// The number at the start of a control's text; 0 for none or for a value beyond single
// precision.
float numberIn(const QWidget& control);
// A value by pattern; a value that is not finite gives "-".
std::string formatOr(double value, std::string_view pattern);
// A value by pattern when it is above 0, else an empty text.
std::string positiveOrEmpty(double value, std::string_view pattern);
void putText(QWidget& control, const std::string& text);
void showIn(QWidget& control, const std::string& text);
void paint(QWidget& control, int paletteColour);
void paintText(QWidget& control, int paletteColour);

}  // namespace tinctor::correction
