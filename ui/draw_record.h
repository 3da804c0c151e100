#pragma once
// A note of the drawing operations a canvas performed, in the canvas's own units (twips):
// tests read what was drawn where, in which colour and style, instead of guessing from pixels.
#include <QColor>
#include <QString>
#include <vector>

namespace tinctor::ui {

enum class DrawKind { Line, Box, FilledBox, Circle, Point, Text };

struct DrawOp {
    DrawKind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends, box corners; circle centre and radius in x2
    QColor colour;                          // pen (or, for a filled box, fill) colour
    QColor fill;                            // inside of a box outline or circle when filled
    bool filledInside = false;
    int width = 1, style = 0;
    QString text;  // printed text (at x1, y1)
    double fontSize = 0;
};

using DrawRecord = std::vector<DrawOp>;

}  // namespace tinctor::ui
