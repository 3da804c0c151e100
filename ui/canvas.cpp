/*
 * Turns drawing calls in twips into painter operations. A shape call moves CurrentX / CurrentY,
 * takes the scale origin off its coordinates, notes them in the record if one is set, and passes
 * paint() a closure. The closure holds its pen, brush, font and clamped coordinates by value, so
 * it draws with the settings of the call even if it runs later. Both text calls draw through
 * drawTextHere, then advance the position by the same cached font's measures.
 */
#include "ui/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui/fonts.h"

namespace tinctor::ui {

namespace {

// Coordinates far outside the picture (a curve point of 1e30) are brought to a range the
// painter handles; they still run off the edge as the values say.
double tame(double v) {
    // std::clamp would return a NaN unchanged, so non-finite values are caught first.
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -1.0e6, 1.0e6);
}

QPen penOf(const QColor& colour, int width, int style) {
    QPen pen(colour);
    pen.setCosmetic(true);  // the draw width is in pixels of the surface
    pen.setWidth(std::max(1, width));
    pen.setStyle(style == DrawDash ? Qt::DashLine : style == DrawDot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace

void Canvas::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    CurrentX = x2;
    CurrentY = y2;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    x1 -= ScaleLeft, x2 -= ScaleLeft, y1 -= ScaleTop, y2 -= ScaleTop;
    // The record takes the values before clamping: a surface x of 3e6 is noted as 3e6 but drawn at
    // 1e6.
    if (record) record->push_back({DrawKind::Line, x1, y1, x2, y2, colour, {}, false, DrawWidth, DrawStyle, {}, 0});
    QPen pen = penOf(colour, DrawWidth, DrawStyle);
    QLineF line(tame(x1), tame(y1), tame(x2), tame(y2));
    paint([=](QPainter& p) {
        p.setPen(pen);
        p.drawLine(line);
    });
}

// The position is passed by value, so Line can overwrite CurrentX / CurrentY first and still start
// from the old point.
void Canvas::LineTo(double x2, double y2, const QColor& colour) { Line(CurrentX, CurrentY, x2, y2, colour); }

void Canvas::Box(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) {
    CurrentX = x2;
    CurrentY = y2;
    x1 -= ScaleLeft, x2 -= ScaleLeft, y1 -= ScaleTop, y2 -= ScaleTop;
    // Corners may come in any order: surface points (500, 400) and (100, 100) give a rectangle at
    // (100, 100), 400 wide and 300 high.
    QRectF r = QRectF(QPointF(tame(x1), tame(y1)), QPointF(tame(x2), tame(y2))).normalized();
    QPen pen = penOf(colour, DrawWidth, DrawStyle);
    if (record)
        record->push_back({filled ? DrawKind::FilledBox : DrawKind::Box, x1, y1, x2, y2, colour, FillColor,
                           !filled && FillStyle == FillSolid, DrawWidth, DrawStyle, {}, 0});
    // `filled` takes precedence over FillStyle; FillColor counts only for a box that is not
    // `filled`.
    QBrush brush = filled ? QBrush(colour) : FillStyle == FillSolid ? QBrush(FillColor) : QBrush(Qt::NoBrush);
    paint([=](QPainter& p) {
        if (brush.style() != Qt::NoBrush) p.fillRect(r, brush);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    });
}

void Canvas::Circle(double x, double y, double radius, const QColor& colour) {
    CurrentX = x;
    CurrentY = y;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return;
    x -= ScaleLeft, y -= ScaleTop;
    QPen pen = penOf(colour, DrawWidth, DrawStyle);
    if (record)
        record->push_back({DrawKind::Circle, x, y, radius, 0, colour, FillColor, FillStyle == FillSolid, DrawWidth,
                           DrawStyle, {}, 0});
    QBrush brush = FillStyle == FillSolid ? QBrush(FillColor) : QBrush(Qt::NoBrush);
    QPointF centre(tame(x), tame(y));
    // A negative radius draws a circle of its absolute size, while the record keeps the sign.
    double r = std::abs(tame(radius));
    paint([=](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawEllipse(centre, r, r);
    });
}

void Canvas::PSet(double x, double y, const QColor& colour) {
    CurrentX = x;
    CurrentY = y;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x -= ScaleLeft, y -= ScaleTop;
    if (record) record->push_back({DrawKind::Point, x, y, 0, 0, colour, {}, false, DrawWidth, DrawSolid, {}, 0});
    QPen pen = penOf(colour, DrawWidth, DrawSolid);
    QPointF at(tame(x), tame(y));
    paint([=](QPainter& p) {
        p.setPen(pen);
        p.drawPoint(at);
    });
}

QFont Canvas::textFont() const { return textFontNow().font; }

// Returns a reference to the single cached entry, which the next call after a change of FontSize
// or FontBold overwrites.
const Canvas::TextFont& Canvas::textFontNow() const {
    if (textFont_.size != FontSize || textFont_.bold != FontBold) {
        QFont font = uiFont(FontSize, FontBold);
        // Painter units are twips, so the pixel size is too: 9 points give 180.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(FontSize * 20))));  // 20 twips a point
        const QFontMetricsF metrics(font);
        textFont_ = TextFont{FontSize, FontBold, font, metrics.ascent(), metrics.height()};
    }
    return textFont_;
}

double Canvas::TextWidth(const QString& text) const { return QFontMetricsF(textFontNow().font).horizontalAdvance(text); }
double Canvas::TextHeight(const QString&) const { return textFontNow().height; }

double Canvas::FittingFontSize(const QString& text, double width, double smallest) {
    const double own = FontSize;
    double size = own;
    // TextWidth measures at FontSize, so each trial size is set there and the caller's put back
    // afterwards. From 9 with `smallest` 7.75 the trials are 9, 8.5 and 8; then 7.75 is returned
    // unmeasured. A FontSize already at or below `smallest` is returned as it is.
    while (size > smallest && TextWidth(text) > width) {
        size = std::max(smallest, size - 0.5);
        FontSize = size;
    }
    FontSize = own;
    return size;
}

void Canvas::Print(const QString& text) {
    // The line ends here, so the width of the text is not needed.
    drawTextHere(text);
    CurrentX = 0;
    CurrentY += TextHeight(text);
}

void Canvas::PrintOnLine(const QString& text) {
    drawTextHere(text);
    CurrentX += TextWidth(text);
}

void Canvas::drawTextHere(const QString& text) {
    const double x = CurrentX - ScaleLeft, y = CurrentY - ScaleTop;
    if (record)
        record->push_back({DrawKind::Text, x, y, 0, 0, ForeColor, {}, false, DrawWidth, DrawStyle, text, FontSize});
    const TextFont& f = textFontNow();
    const QFont font = f.font;
    const QColor colour = ForeColor;
    // drawText places the baseline, so the ascent is added to bring the text's top to CurrentY.
    const QPointF at(tame(x), tame(y) + f.ascent);
    paint([=](QPainter& p) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(at, text);
    });
}

}  // namespace tinctor::ui
