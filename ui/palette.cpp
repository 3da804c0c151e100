/*
 * Gives a palette number as a Qt colour, through qbColour's table.
 */
#include "ui/palette.h"

namespace tinctor::ui {

QColor qb(int n) { return qbColour(n).toQColor(); }

}  // namespace tinctor::ui
