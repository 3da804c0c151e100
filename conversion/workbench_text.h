#pragma once
// How the recipe workbench reads and writes its cells: the shared cell texts of ui/cell_text,
// and column B's amount text.
#include <string>

#include "ui/cell_text.h"

namespace tinctor::conversion {

using ui::formatOr;
using ui::numberIn;
using ui::paint;
using ui::paintRgb;
using ui::paintText;
using ui::putText;
using ui::textOf;
using ui::trimmed;

// An amount of column B: "##0.00000", empty for exactly 0.
std::string amountText(float amount);

}  // namespace tinctor::conversion
