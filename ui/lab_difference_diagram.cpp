#include "ui/lab_difference_diagram.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/format_pattern.h"
#include "ui/palette.h"

namespace tinctor::ui {

namespace {

float magnitude(float v) { return std::isfinite(v) ? std::min(std::fabs(v), 1e6f) : 0.0f; }
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

// A disc of radius r outlined and filled in one colour, its label in black at (lx, ly).
void axisEnd(PictureBox& p, double x, double y, QRgb colour, const char* label, double lx, double ly) {
    p.FillStyle = FillSolid;
    p.FillColor = QColor::fromRgb(colour);
    p.Circle(x, y, 150, QColor::fromRgb(colour));
    p.FillStyle = FillTransparent;
    p.FontSize = 9;
    p.ForeColor = QColor(0, 0, 0);
    p.CurrentX = lx;
    p.CurrentY = ly;
    p.Print(QString::fromLatin1(label));
}

// The numbered disc: black inside, outlined in the variant's colour, the number in white.
void numberedDisc(PictureBox& p, const LabDifferenceVariant& v, double x, double y, int number) {
    p.FillStyle = FillSolid;
    p.FillColor = QColor(0, 0, 0);
    p.Circle(x, y, 120, qb(v.discOutline));
    p.FillStyle = FillTransparent;
    p.FontSize = 8;
    p.ForeColor = QColor(255, 255, 255);
    p.CurrentX = x - (number >= 10 ? 100 : 40);
    p.CurrentY = y - 70;
    p.Print(QString::number(number));
}

// Where a point of the diagram is drawn: its own place when that lies in the frame, else the
// nearest place on the frame's edge. `beyond` says that it lies beyond the scale (the square
// of the grid, whose bottom line lies a little below the frame's).
struct HeldPoint {
    double x, y;
    bool beyond;
};
HeldPoint heldInFrame(double x, double y, const QRectF& frame, const QRectF& scale) {
    const double hx = std::clamp(x, frame.left(), frame.right()), hy = std::clamp(y, frame.top(), frame.bottom());
    const bool beyond = x < scale.left() || x > scale.right() || y < scale.top() || y > scale.bottom();
    return {hx, hy, beyond};
}

// A point seen from the centre (cx, cy): when it lies outside the frame it is drawn where the
// line from the centre towards it meets the frame, so that the line keeps its direction.
HeldPoint heldOnLine(double cx, double cy, double x, double y, const QRectF& frame, const QRectF& scale) {
    HeldPoint held = heldInFrame(x, y, frame, scale);
    const double dx = x - cx, dy = y - cy;
    double t = 1;
    if (dx > 0 && x > frame.right()) t = std::min(t, (frame.right() - cx) / dx);
    if (dx < 0 && x < frame.left()) t = std::min(t, (frame.left() - cx) / dx);
    if (dy > 0 && y > frame.bottom()) t = std::min(t, (frame.bottom() - cy) / dy);
    if (dy < 0 && y < frame.top()) t = std::min(t, (frame.top() - cy) / dy);
    if (t < 1 && t >= 0) {
        held.x = std::clamp(cx + t * dx, frame.left(), frame.right());
        held.y = std::clamp(cy + t * dy, frame.top(), frame.bottom());
    }
    return held;
}

// The sign of a point that lies beyond the frame: an arrowhead `size` long just inside the
// point's disc, pointing to where the point lies, every stroke kept in the frame.
void beyondSign(Canvas& p, const HeldPoint& at, double trueX, double trueY, double radius, double size,
                const QRectF& frame, const QColor& colour) {
    double dx = trueX - at.x, dy = trueY - at.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) return;
    dx /= length;
    dy /= length;
    const double tipX = at.x - dx * (radius + 0.3 * size), tipY = at.y - dy * (radius + 0.3 * size);
    const double back = size, wide = 0.55 * size;
    auto inside = [&](double x, double y) { return heldInFrame(x, y, frame, frame); };
    const HeldPoint tip = inside(tipX, tipY);
    for (double side : {-1.0, 1.0}) {
        const HeldPoint wing = inside(tipX - dx * back - dy * wide * side, tipY - dy * back + dx * wide * side);
        p.Line(wing.x, wing.y, tip.x, tip.y, colour);
    }
}

// The lightness mark's x: 190 twips into its strip, or as far in as keeps a disc of `radius`
// inside the strip (the middle of a strip too narrow for the disc).
double markXIn(double left, double right, double radius) {
    if (right - left < 2 * radius) return (left + right) / 2;
    return std::min(left + 190, right - radius);
}

LabDifferenceScale scaleOf(const LabDifferenceVariant& v, int n) {
    LabDifferenceScale s;
    s.n = n;
    s.k = (n - 1) / 2.0;
    s.unit = v.height / (n - 1);
    return s;
}

void emptyDiagram(PictureBox& p, const LabDifferenceVariant& v, const LabDifferenceScale& s) {
    const double H = v.height, c = H / 2, inset = v.bottomInset, u = s.unit;
    const double barLeft = v.barLeft * H, barRight = v.barRight * H;
    p.FillStyle = FillTransparent;
    p.ForeColor = QColor(0, 0, 0);
    const QColor grid = QColor::fromRgb(v.gridColour), bar = QColor::fromRgb(v.barColour);
    for (int i = 1; i <= s.n - 1; ++i) p.Line(0, i * u, H, i * u, grid);
    for (int i = 1; i <= s.n - 2; ++i) p.Line(i * u, 0, i * u, H, grid);
    p.Box(0, 0, H, H - inset, QColor(0, 0, 0), false);
    p.FillStyle = FillSolid;
    p.FillColor = QColor(0, 0, 0);
    p.Circle(c, c, 30, QColor(0, 0, 0));
    p.FillStyle = FillTransparent;
    p.FontSize = 9;
    p.ForeColor = QColor(0, 0, 0);
    for (int i = 1; i <= s.n - 1; ++i) p.Line(barLeft, i * u, barRight, i * u, bar);
    if (v.scaleNumbers) {
        // +k at the top edge down to -k at the bottom, every `step` units; negative numbers a
        // little further left. Each sits a little above its line, the first and last kept
        // inside the picture so that the edge does not cut them.
        const double textHeight = p.TextHeight(QStringLiteral("0"));
        const double lowest = std::max(0.0, H - textHeight);
        const int step = labScaleNumberStep(u, textHeight);
        for (int i = 1; i <= s.n; ++i) {
            const double value = s.k - (i - 1);
            // Whole values every step from 0 (a scale of half units counts from the top).
            const double counted = std::fmod(s.k, 1.0) == 0 ? std::fabs(value) : i - 1;
            if (std::fmod(counted, step) != 0) continue;
            p.CurrentX = barRight + 200 - (value < 0 ? 50 : 0);
            p.CurrentY = std::clamp((i - 1) * u - 90, 0.0, lowest);
            p.Print(QString::fromStdString(platform::formatPattern(value, "#0")));
        }
    }
    p.Box(barLeft, H - inset, barRight, 0, bar, false);
    p.FontSize = 9;
    p.ForeColor = QColor(255, 255, 255);
    p.CurrentX = barLeft + 90;
    p.CurrentY = 50;
    p.Print(QStringLiteral("+L"));
    p.ForeColor = QColor(0, 0, 0);
    p.CurrentX = barLeft + 90;
    p.CurrentY = H - 300;
    p.Print(QStringLiteral("-L"));
    axisEnd(p, c, 150, 0xfffafa00, "+b", c - 100, 60);
    axisEnd(p, c, H - 150 - inset, 0xff5050fa, "-b", c - 100, 2 * c - 320);
    axisEnd(p, 150, c, 0xff00fa00, "-a", 80, c - 90);
    axisEnd(p, H - 150, c, 0xfffa0000, "+a", H - 240, c - 90);
    p.FontSize = 9;
}

void point(PictureBox& p, const LabDifferenceVariant& v, const LabDifferenceScale& s, float dL, float da, float db,
           int number) {
    const double H = v.height, c = H / 2, u = s.unit;
    const double x = c + c * static_cast<double>(da) / s.k;
    const double y = c - c * static_cast<double>(db) / s.k;
    const double yL = c - u * static_cast<double>(dL);
    // Every point and mark stays in its frame, on paper as on screen: a difference beyond the
    // scale is drawn on the frame's edge with an arrowhead towards where it lies.
    const QRectF square(QPointF(0, 0), QPointF(H, H - v.bottomInset)), scale(0, 0, H, H);
    const double markX = markXIn(v.barLeft * H, v.barRight * H, 120);
    const QRectF bar(QPointF(markX, 0), QPointF(markX, H - v.bottomInset));
    const HeldPoint at = heldOnLine(c, c, x, y, square, scale);
    const HeldPoint mark = heldInFrame(markX, yL, bar, QRectF(QPointF(markX, 0), QPointF(markX, H)));
    const QColor line = QColor::fromRgb(v.lineColour);
    p.Line(c, c, at.x, at.y, line);
    if (at.beyond) beyondSign(p, at, x, y, 120, 260, square, qb(v.discOutline));
    if (mark.beyond)
        beyondSign(p, mark, markX, yL, 120, 260, QRectF(QPointF(v.barLeft * H, 0), QPointF(v.barRight * H, H - v.bottomInset)),
                   qb(v.discOutline));
    numberedDisc(p, v, at.x, at.y, number);
    numberedDisc(p, v, mark.x, mark.y, number);
    p.FontSize = 9;
}

}  // namespace

int labScaleNumberStep(double unit, double textHeight) {
    // A number sits 90 twips above its line; the top one is pushed down to the edge (up to 90)
    // and the bottom one up by a line less 90: neighbours need a line and those pushes apart.
    const double room = std::max(textHeight + 90, 2 * textHeight - 90) + 20;
    for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if (step * unit >= room) return step;
    return 1000;
}

LabDifferenceScale labDifferenceScale(const LabDifferenceVariant& v, float dL, float da, float db) {
    const float m = std::max({magnitude(dL), magnitude(da), magnitude(db)});
    int n = static_cast<int>(std::nearbyint(2.8f * m));
    if (n < 5) n = 5;
    if (n % 2 == 0) ++n;
    return scaleOf(v, std::min(n, v.largestGrid));
}

LabDifferenceScale chosenLabDifferenceScale(const LabDifferenceVariant& v, int gridCount) {
    return scaleOf(v, std::max(gridCount, 2));
}

LabDifferenceScale LINE1(PictureBox& p, const LabDifferenceVariant& v, int mode, float dL, float da, float db,
                         int number) {
    const double H = v.height;
    const bool perCall = v.call == LabDiagramCall::GridAndPoint;
    if (perCall || mode == 0) p.Cls();
    p.setSizeTwips(static_cast<int>(std::nearbyint(v.widthRatio * H)), static_cast<int>(H));
    p.DrawWidth = 1;
    p.DrawStyle = DrawSolid;
    if (v.nonFiniteAsZero) {
        dL = finiteOrZero(dL);
        da = finiteOrZero(da);
        db = finiteOrZero(db);
    }
    const LabDifferenceScale s =
        !perCall && mode < 0 ? chosenLabDifferenceScale(v, -mode) : labDifferenceScale(v, dL, da, db);
    if (mode == 0) emptyDiagram(p, v, s);
    if (!perCall && mode == 0) return s;
    if (!std::isfinite(dL) || !std::isfinite(da) || !std::isfinite(db)) return s;
    point(p, v, s, dL, da, db, number);
    return s;
}

SheetLabDifferenceGeometry sheetLabDifferenceGeometry(double side) {
    const double S = side;
    return {S, S / 2, S / 13, S / 60, S / 330, 1.03 * S, 1.2 * 0.94 * S, markXIn(1.03 * S, 1.2 * 0.94 * S, S / 60)};
}

void drawSheetLabDifference(Canvas& c, double side, bool paper, float dL, float da, float db) {
    const auto g = sheetLabDifferenceGeometry(side);
    const double S = g.side, u = g.unit, cc = g.centre;
    const QColor black = qb(0), grid(170, 170, 170);
    c.DrawStyle = DrawSolid;
    c.FillStyle = FillTransparent;
    c.ForeColor = black;
    for (int i = 1; i <= 13; ++i) c.Line(0, i * u, S, i * u, grid);
    for (int i = 1; i <= 12; ++i) c.Line(i * u, 0, i * u, S, grid);
    c.Box(0, 0, S, S - 80, black, false);
    c.FillColor = black;
    c.FillStyle = FillSolid;
    c.Circle(cc, cc, 30, black);
    c.FillStyle = FillTransparent;
    c.FontSize = g.textPoints;
    for (int i = 1; i <= 12; ++i) c.Line(g.stripLeft, i * u, g.stripRight, i * u, i == 6 ? QColor(0, 0, 0) : grid);
    c.Box(g.stripLeft, S - 80, g.stripRight, 0, QColor(80, 80, 80), false);
    struct Letter { const char* text; double x, y; };
    const Letter letters[6] = {{"+L", 1.03 * S, -S / 15},
                               {"-L", 1.03 * S + S / 70, paper ? S + S / 70 : S - S / 70},
                               {"+b", cc - S / 30, S / 50},
                               {"-b", cc - S / 30, S - S / 8},
                               {"-a", S / 40, cc - S / 25},
                               {"+a", S - S / 12, paper ? cc - 90 : cc - S / 25}};
    for (int i = 0; i < 6; ++i) {
        if (i >= 2) {
            c.FillStyle = FillSolid;
            c.FontSize = g.textPoints;
        }
        c.ForeColor = black;
        c.CurrentX = letters[i].x;
        c.CurrentY = letters[i].y;
        c.Print(QString::fromLatin1(letters[i].text));
    }
    // The point and the lightness mark stay in their frames: beyond the ±6.5 units they are
    // drawn on the edge with an arrowhead towards where they lie (paper has no clip).
    const double px = cc + u * static_cast<double>(da), py = cc - u * static_cast<double>(db);
    const double markY = cc - u * static_cast<double>(dL);
    const QRectF square(QPointF(0, 0), QPointF(S, S - 80)), scale(0, 0, S, S);
    const HeldPoint at = heldOnLine(cc, cc, px, py, square, scale);
    const HeldPoint mark = heldInFrame(g.markX, markY, QRectF(QPointF(g.markX, 0), QPointF(g.markX, S - 80)),
                                       QRectF(QPointF(g.markX, 0), QPointF(g.markX, S)));
    c.Line(cc, cc, at.x, at.y, QColor(100, 100, 100));
    // The arrowhead a little longer than a letter of the diagram (side/15: 8 points at 2500 twips).
    if (at.beyond) beyondSign(c, at, px, py, g.markRadius, S / 15, square, black);
    if (mark.beyond)
        beyondSign(c, mark, g.markX, markY, g.markRadius, S / 15, QRectF(QPointF(g.stripLeft, 0), QPointF(g.stripRight, S - 80)),
                   black);
    c.FillColor = black;
    c.FillStyle = FillSolid;
    c.Circle(at.x, at.y, g.markRadius, paper ? qb(12) : black);
    c.FontSize = S / 260;
    c.ForeColor = qb(15);
    c.Circle(mark.x, mark.y, g.markRadius, black);
    c.ScaleLeft = 0;
    c.ScaleTop = 0;
    c.DrawStyle = DrawSolid;
}

}  // namespace tinctor::ui

