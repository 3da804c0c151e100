#pragma once
// One line of the sheet's recipe table: the dye name from column 1, the first amount over
// columns w1 to w1 + w2 - 1 (over the end of a long name), the second amount from column
// w1 + w2; the line is w1 + w2 + w3 characters, blank where nothing is written.
#include <QString>

namespace tinctor::library {

// Column widths are taken as 1..255 characters each.
QString recipeTableLine(const QString& name, const QString& firstAmount, const QString& secondAmount, int w1,
                        int w2, int w3);

}  // namespace tinctor::library
