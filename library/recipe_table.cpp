#include "library/recipe_table.h"

#include <algorithm>

namespace tinctor::library {

namespace {

// Writes at most `count` characters of `text` into `line` from index `from`, never past its end.
void writeInto(QString& line, qsizetype from, const QString& text, qsizetype count) {
    const qsizetype n = std::min({text.size(), count, line.size() - from});
    for (qsizetype i = 0; i < n; ++i) line[from + i] = text[i];
}

}  // namespace

QString recipeTableLine(const QString& name, const QString& firstAmount, const QString& secondAmount, int w1,
                        int w2, int w3) {
    w1 = std::clamp(w1, 1, 255);
    w2 = std::clamp(w2, 1, 255);
    w3 = std::clamp(w3, 1, 255);
    QString line(w1 + w2 + w3, QLatin1Char(' '));
    writeInto(line, 0, name.trimmed(), line.size());
    writeInto(line, w1 - 1, firstAmount.trimmed(), w2);
    writeInto(line, w1 + w2 - 1, secondAmount.trimmed(), w3);
    return line;
}

}  // namespace tinctor::library
