/*
 * Rows are trimmed and cut first, then measured to place the amount columns, so both steps need
 * the same w2.
 */
#include "library/recipe_table.h"

#include <algorithm>

namespace tinctor::library {

namespace {

// Zero or less becomes 1; a negative length would make left() return the whole text.
int columnWidth(int w) { return std::clamp(w, 1, 255); }

}  // namespace

RecipeTableRow recipeTableRow(const QString& name, const QString& firstAmount, const QString& secondAmount, int w1,
                              int w2, int w3) {
    static_cast<void>(w1);  // the name column widens to the name instead
    return {name.trimmed(), firstAmount.trimmed().left(columnWidth(w2)), secondAmount.trimmed().left(columnWidth(w3))};
}

RecipeTableColumns recipeTableColumns(const std::vector<RecipeTableRow>& rows, int w1, int w2,
                                      const std::function<double(const QString&)>& widthOf) {
    const double digit = widthOf(QStringLiteral("0")), blank = widthOf(QStringLiteral(" "));
    // With w1 = 21, w2 = 8 and digits 100 wide, the edges start at 2000 and 2800; a name needing
    // 2200 moves them to 2200 and 3000.
    double names = (columnWidth(w1) - 1) * digit, firsts = columnWidth(w2) * digit;
    for (const RecipeTableRow& row : rows) {
        if (!row.name.isEmpty()) names = std::max(names, widthOf(row.name) + blank);
        if (!row.first.isEmpty()) firsts = std::max(firsts, widthOf(row.first) + blank);
    }
    return {names, names + firsts};
}

}  // namespace tinctor::library
