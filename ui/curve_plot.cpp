#include "ui/curve_plot.h"

#include <cmath>

#include "engine/working_state.h"
#include "ui/palette.h"
#include "ui/timer.h"

namespace tinctor::ui {

namespace {

int pointsAboveZero(const colour::Curve& curve) {
    int n = 0;
    for (int i = 1; i <= 31; ++i)
        if (curve[i] > 0) ++n;
    return n;
}

int widthOf(const CurvePlotVariant& v, int style) {
    if (style == DrawSolid) return v.solidWidth;
    if (style == DrawDot) return v.dotWidth;
    return v.dashWidth;
}

}  // namespace

void ZQ03C(Canvas& picture, int mode, const colour::Curve& curve, int colour, int style,
           const CurvePlotVariant& variant, const QRectF* area) {
    // Points drawn: all 31, or the odd 16 of a curve with a missing point.
    const bool odd = variant.sparseOnOddPoints && pointsAboveZero(curve) <= 30;
    const int drawn = odd ? 16 : 31, step = odd ? 2 : 1;
    auto point = [&](int j) { return curve[1 + (j - 1) * step]; };  // the j-th drawn point
    const bool present = point(3) > 0;
    if (!present && !variant.gridWithoutCurve) return;

    const double X = area ? area->left() : 0, Y = area ? area->top() : 0;
    const double W = area ? area->width() : std::nearbyint(picture.ScaleWidth());
    const double H = area ? area->height() : std::nearbyint(picture.ScaleHeight());
    picture.DrawWidth = 1;
    picture.FillStyle = FillTransparent;
    if ((mode == PlotGrid || mode == PlotGridAndCurve) && variant.frameAndGrid) {
        const QColor back = QColor::fromRgb(variant.ground), line = QColor::fromRgb(variant.gridLine);
        if (variant.groundFilled) {
            picture.DrawStyle = DrawDot;
            picture.Box(X, Y, X + W, Y + H, back, true);
            picture.Box(X, Y, X + W, Y + H, back, false);
        } else {
            picture.DrawStyle = DrawSolid;
            picture.Box(X, Y, X + W, Y + H, QColor::fromRgb(variant.frame), false);
        }
        for (int j = 1; j <= 9; ++j) picture.Line(X, Y + j * H / 10, X + W, Y + j * H / 10, line);
        const int parts = variant.gridColumns > 0 ? variant.gridColumns : drawn - 1;
        for (int k = 1; k < parts; ++k) picture.Line(X + k * W / parts, Y, X + k * W / parts, Y + H, line);
        doEvents();
    }
    if ((mode == PlotCurve || mode == PlotGridAndCurve) && present) {
        picture.DrawWidth = widthOf(variant, style);
        picture.DrawStyle = style;
        doEvents();
        double scale = variant.fixedScale;
        if (scale == 0) {
            float& shared = engine::shared().PlotScale;
            if (shared == 0) shared = 150;
            scale = shared;
        }
        const QColor pen = qb(colour);
        const double parts = variant.gridColumns > 0 ? variant.gridColumns : drawn - 1;
        auto y = [&](int j) { return Y + H - H * point(j) / scale; };
        picture.CurrentX = X;
        picture.CurrentY = y(1);
        for (int j = 2; j <= drawn; ++j) picture.LineTo(X + (j - 1) * W / parts, y(j), pen);
        // The closing vertex: from the last point down to the frame's bottom-right corner.
        if (variant.closingVertex) picture.LineTo(X + W, Y + H, pen);
    }
}

}  // namespace tinctor::ui
