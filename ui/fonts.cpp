/*
 * Builds the interface font from a point size and weight.
 */
#include "ui/fonts.h"

namespace tinctor::ui {

QFont uiFont(double points, bool bold) {
    QFont font(UiTypeface);
    // Steers Qt to a serif substitute where UiTypeface is not installed.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace tinctor::ui
