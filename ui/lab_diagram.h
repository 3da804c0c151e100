#pragma once
// The CIELAB diagram of the windows that show colours in the a*, b* plane: a square picture
// whose centre is a* = b* = 0, +a* to the right, +b* up, `range` units from the centre to
// each edge, with the axes, a ring every `range` / 4, and a lightness bar at the right edge.
#include <QPointF>

#include "ui/canvas.h"

namespace tinctor::ui {

struct LabDiagram {
    double range = 60;  // a*, b* units from the centre to the edge
};

// The diagram's point of (a*, b*) in twips of the picture.
QPointF labPosition(const Canvas& picture, const LabDiagram& diagram, double a, double b);

// Axes, rings and the lightness bar on a cleared picture.
void drawLabDiagram(Canvas& picture, const LabDiagram& diagram);

// A colour: a small circle at (a*, b*) and a tick on the lightness bar at L*, in palette
// colour `colour`. Non-finite values mark nothing.
void markLab(Canvas& picture, const LabDiagram& diagram, double L, double a, double b, int colour);

}  // namespace tinctor::ui
