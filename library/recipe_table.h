#pragma once
// The rows and columns of the sheet's recipe table. A row is three texts: the dye name, whole
// (a dye is known by its full name, so a name is never cut), and the first and second amounts,
// each cut to its column's character count (w2 and w3). Each column is printed as its own text
// from the column's left edge, and a column is as wide as its character count of digits (w1 - 1
// for the names) or, when a text it holds is wider (a long name, a name in Chinese characters),
// as that text and one blank: no text runs into the next column, and the amounts of all rows
// stand one under another whatever the names are.
#include <QString>
#include <functional>
#include <vector>

namespace tinctor::library {

struct RecipeTableRow {
    QString name, first, second;
};

// Column widths are taken as 1..255 characters each.
RecipeTableRow recipeTableRow(const QString& name, const QString& firstAmount, const QString& secondAmount, int w1,
                              int w2, int w3);

// The left edges of the two amount columns, measured from the table's left edge, for the
// rows of one table; `widthOf` gives a text's printed width (twips at the table's size).
struct RecipeTableColumns {
    double first = 0, second = 0;
};
RecipeTableColumns recipeTableColumns(const std::vector<RecipeTableRow>& rows, int w1, int w2,
                                      const std::function<double(const QString&)>& widthOf);

}  // namespace tinctor::library
