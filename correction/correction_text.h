#pragma once
// How the correction window reads and writes its cells: the shared cell texts of ui/cell_text,
// and the texts only this window shows.
#include <QWidget>
#include <string>
#include <string_view>

#include "ui/cell_text.h"

namespace tinctor::correction {

using ui::formatOr;
using ui::numberIn;
using ui::paint;
using ui::paintText;
using ui::putText;
using ui::textOf;
using ui::trimmed;

// A value by pattern when it is above 0, else an empty text.
std::string positiveOrEmpty(double value, std::string_view pattern);
void showIn(QWidget& control, const std::string& text);

}  // namespace tinctor::correction
