/*
 * Draws the a*, b* plane with its lightness bar and marks colours on it. Each function works out
 * the plane's side from the picture's current scale, so marks fit a drawn diagram only while that
 * scale stays unchanged.
 */
#include "ui/lab_diagram.h"

#include <cmath>

#include "ui/palette.h"

namespace tinctor::ui {

namespace {
// The plane takes the picture's width minus the lightness bar.
constexpr double BarTwips = 300;
double plane(const Canvas& p) { return std::max(1.0, std::min(p.ScaleWidth() - BarTwips, p.ScaleHeight())); }
}  // namespace

QPointF labPosition(const Canvas& picture, const LabDiagram& diagram, double a, double b) {
    double side = plane(picture), half = side / 2;
    // With side 3000 and range 60 a unit is 25 twips, so a = 10, b = -20 lands at (1750, 2000); a
    // range of 0 or less counts as 60.
    double unit = half / (diagram.range > 0 ? diagram.range : 60);
    return {half + a * unit, half - b * unit};
}

void drawLabDiagram(Canvas& picture, const LabDiagram& diagram) {
    double side = plane(picture), half = side / 2;
    picture.DrawWidth = 1;
    picture.DrawStyle = DrawDot;
    picture.FillStyle = FillTransparent;
    for (int ring = 1; ring <= 4; ++ring) picture.Circle(half, half, half * ring / 4, qb(8));
    picture.DrawStyle = DrawSolid;
    picture.Line(0, half, side, half, qb(7));
    picture.Line(half, 0, half, side, qb(7));
    picture.Box(side + BarTwips / 3, 0, side + 2 * BarTwips / 3, side, qb(8), false);
}

void markLab(Canvas& picture, const LabDiagram& diagram, double L, double a, double b, int colour) {
    if (!std::isfinite(L) || !std::isfinite(a) || !std::isfinite(b)) return;
    double side = plane(picture);
    QPointF at = labPosition(picture, diagram, a, b);
    picture.DrawStyle = DrawSolid;
    picture.FillStyle = FillTransparent;
    picture.Circle(at.x(), at.y(), 60, qb(colour));
    // L is held to the bar's ends, while a and b are not limited to the plane; L = 75 on side 3000
    // gives y = 750.
    double y = side - std::clamp(L, 0.0, 100.0) / 100 * side;
    picture.Line(side + BarTwips / 6, y, side + 5 * BarTwips / 6, y, qb(colour));
}

}  // namespace tinctor::ui
