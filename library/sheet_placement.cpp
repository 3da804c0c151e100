// Where the sheets of one page go: side by side (one, two or three per row) and row under
// row on the screen; on paper a row that would pass the page's bottom starts a new page.
#include "library/recipe_sheet_window.h"

namespace tinctor::library {

void LIST9::moveToNextSheet(int count, int perRow, int right, int down) {
    if (perRow == 2 && count % 2 != 0) {
        SheetShiftX += static_cast<float>(right);
    } else if (perRow == 3 && count % 3 != 0) {
        SheetShiftX += static_cast<float>(right);
    } else {
        SheetShiftY += static_cast<float>(down);
        if (perRow >= 2) SheetShiftX -= static_cast<float>((perRow - 1) * right);
    }
}

void LIST9::placeRowOnPaper(float firstRowY, int down) {
    if (!printer) return;
    // A row is one down step tall; a row already at the page's first place stays (a new page
    // would not give it more room).
    const double top = static_cast<double>(SheetShiftY) + PaperShiftY;
    if (top <= firstRowY || top + down <= printer->ScaleHeight()) return;
    printer->NewPage();
    PaperShiftY = firstRowY - SheetShiftY;
}

}  // namespace tinctor::library
