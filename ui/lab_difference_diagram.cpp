#include "ui/lab_difference_diagram.h"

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
        // +k at the top edge down to -k at the bottom; negative numbers a little further left.
        // Each sits a little above its line, the first and last kept inside the picture so
        // that the edge does not cut them.
        const double lowest = std::max(0.0, H - p.TextHeight(QStringLiteral("0")));
        double value = s.k, shift = 0;
        for (int i = 1; i <= s.n; ++i) {
            p.CurrentX = barRight + 200 - shift;
            p.CurrentY = std::clamp((i - 1) * u - 90, 0.0, lowest);
            p.Print(QString::fromStdString(platform::formatPattern(value, "#0")));
            value -= 1;
            if (value < 0) shift = 50;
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
           int number, bool heldOnEdge) {
    const double H = v.height, c = H / 2, u = s.unit;
    double x = c + c * static_cast<double>(da) / s.k;
    double y = c - c * static_cast<double>(db) / s.k;
    double yL = c - u * static_cast<double>(dL);
    if (heldOnEdge) {
        // A difference beyond the largest scale is held on the square's edge.
        x = c + c * std::clamp(static_cast<double>(da) / s.k, -1.0, 1.0);
        y = c - c * std::clamp(static_cast<double>(db) / s.k, -1.0, 1.0);
        yL = c - u * std::clamp(static_cast<double>(dL), -s.k, s.k);
    } else {
        // Beyond the picture the point is clipped; far beyond, it is kept at a distance the
        // painter can take.
        x = std::clamp(x, -2 * H, 3 * H);
        y = std::clamp(y, -2 * H, 3 * H);
        yL = std::clamp(yL, -2 * H, 3 * H);
    }
    p.Line(c, c, x, y, QColor::fromRgb(v.lineColour));
    numberedDisc(p, v, x, y, number);
    numberedDisc(p, v, v.barLeft * H + 190, yL, number);
    p.FontSize = 9;
}

}  // namespace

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
    point(p, v, s, dL, da, db, number, perCall && !v.nonFiniteAsZero);
    return s;
}

SheetLabDifferenceGeometry sheetLabDifferenceGeometry(double side) {
    const double S = side;
    return {S, S / 2, S / 13, S / 60, S / 330, 1.03 * S, 1.2 * 0.94 * S, 1.03 * S + 190};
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
    const double px = cc + u * da, py = cc - u * db;
    c.Line(cc, cc, px, py, QColor(100, 100, 100));
    c.FillColor = black;
    c.FillStyle = FillSolid;
    c.Circle(px, py, g.markRadius, paper ? qb(12) : black);
    c.FontSize = S / 260;
    c.ForeColor = qb(15);
    c.Circle(g.markX, cc - u * dL, g.markRadius, black);
    c.ScaleLeft = 0;
    c.ScaleTop = 0;
    c.DrawStyle = DrawSolid;
}

}  // namespace tinctor::ui

