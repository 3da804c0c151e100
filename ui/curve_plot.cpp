#include "ui/curve_plot.h"

#include <cmath>

#include "engine/working_state.h"
#include "ui/palette.h"
#include "ui/timer.h"

namespace tinctor::ui {

void ZQ03C(Canvas& picture, int mode, const colour::Curve& curve, int colour, int style) {
    if (!(curve[3] > 0)) return;
    const double W = std::nearbyint(picture.ScaleWidth());
    const double H = std::nearbyint(picture.ScaleHeight());
    picture.DrawWidth = 1;
    picture.FillStyle = FillTransparent;
    if (mode == PlotGrid || mode == PlotGridAndCurve) {
        picture.DrawStyle = DrawDot;
        const QColor back = QColor::fromRgb(CurveGridBack), line = QColor::fromRgb(CurveGridLine);
        picture.Box(0, 0, W, H, back, true);
        picture.Box(0, 0, W, H, back, false);
        for (int j = 1; j <= 9; ++j) picture.Line(0, j * H / 10, W, j * H / 10, line);
        for (int k = 1; k <= 29; ++k) picture.Line(k * W / 30, 0, k * W / 30, H, line);
        doEvents();
    }
    if (mode == PlotCurve || mode == PlotGridAndCurve) {
        picture.DrawWidth = style == DrawDot ? 1 : 3;
        picture.DrawStyle = style;
        doEvents();
        float& scale = engine::shared().PlotScale;
        if (scale == 0) scale = 150;
        const QColor pen = qb(colour);
        auto y = [&](int j) { return H - H * curve[j] / scale; };
        picture.CurrentX = 0;
        picture.CurrentY = y(1);
        for (int j = 2; j <= 31; ++j) picture.LineTo((j - 1) * W / 30, y(j), pen);
    }
}

}  // namespace tinctor::ui
