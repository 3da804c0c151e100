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
           const CurvePlotVariant& variant) {
    // Points drawn: all 31, or the odd 16 of a curve with a missing point.
    const bool odd = variant.sparseOnOddPoints && pointsAboveZero(curve) <= 30;
    const int drawn = odd ? 16 : 31, step = odd ? 2 : 1;
    auto point = [&](int j) { return curve[1 + (j - 1) * step]; };  // the j-th drawn point
    const bool present = point(3) > 0;
    if (!present && !variant.gridWithoutCurve) return;

    const double W = std::nearbyint(picture.ScaleWidth());
    const double H = std::nearbyint(picture.ScaleHeight());
    picture.DrawWidth = 1;
    picture.FillStyle = FillTransparent;
    if ((mode == PlotGrid || mode == PlotGridAndCurve) && variant.frameAndGrid) {
        picture.DrawStyle = DrawDot;
        const QColor back = QColor::fromRgb(variant.ground), line = QColor::fromRgb(variant.gridLine);
        picture.Box(0, 0, W, H, back, true);
        picture.Box(0, 0, W, H, back, false);
        for (int j = 1; j <= 9; ++j) picture.Line(0, j * H / 10, W, j * H / 10, line);
        const int parts = drawn - 1;
        for (int k = 1; k < parts; ++k) picture.Line(k * W / parts, 0, k * W / parts, H, line);
        doEvents();
    }
    if ((mode == PlotCurve || mode == PlotGridAndCurve) && present) {
        picture.DrawWidth = widthOf(variant, style);
        picture.DrawStyle = style;
        doEvents();
        float& scale = engine::shared().PlotScale;
        if (scale == 0) scale = 150;
        const QColor pen = qb(colour);
        const double parts = drawn - 1;
        auto y = [&](int j) { return H - H * point(j) / scale; };
        picture.CurrentX = 0;
        picture.CurrentY = y(1);
        for (int j = 2; j <= drawn; ++j) picture.LineTo((j - 1) * W / parts, y(j), pen);
    }
}

}  // namespace tinctor::ui
