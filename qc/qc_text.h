#pragma once
// How the quality-control window reads and writes its cells: texts trimmed, numbers by the
// leading number of a text, values by display pattern, colours by palette number.
#include <QWidget>
#include <string>
#include <string_view>

namespace tinctor::qc {

// The trimmed caption or text of a control.
std::string textOf(const QWidget& control);
// The untrimmed text of a control (the access code is compared as typed).
std::string rawTextOf(const QWidget& control);
// The leading number of a control's text; 0 for none or for a value beyond single precision.
double numberIn(const QWidget& control);
// A value by pattern; a value that is not finite gives an empty text.
std::string formatted(double value, std::string_view pattern);
void putText(QWidget& control, const std::string& text);
void paint(QWidget& control, int paletteColour);
void paintText(QWidget& control, int paletteColour);
int backColourNumber(const QWidget& control);

}  // namespace tinctor::qc
