#pragma once
// The rows and columns of the sheet's recipe table. A row is three texts: the dye name, the
// first amount and the second amount, each cut to its column's character count (the name to
// w1 - 1 characters, so that a blank stays before the amount; the amounts to w2 and w3).
// Each column is printed as its own text from the column's left edge, and a column is as wide
// as its character count of digits or, when a text it holds is wider (a name in Chinese
// characters), as that text and one blank: the amounts of all rows stand one under another
// whatever the names are written in.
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
