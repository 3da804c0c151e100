#include "ui/curve_plot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/state/working_state.h"
#include "ui/palette.h"
#include "ui/picture_box.h"
#include "ui/timer.h"
#include "ui/twips.h"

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

// The empty grid: the ground filled and framed (or only framed), 9 rows and `parts` columns.
void drawGrid(Canvas& picture, double X, double Y, double W, double H, int parts, const CurvePlotVariant& variant) {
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
    for (int k = 1; k < parts; ++k) picture.Line(X + k * W / parts, Y, X + k * W / parts, Y + H, line);
}

// A surface of a picture's pixel size drawn as a picture box draws, prefilled with one
// colour: the grid drawn on two of them tells whether it covers every pixel.
class ScratchImage : public Canvas {
public:
    ScratchImage(QSize size, QImage::Format format, QRgb fill) : image(size, format) { image.fill(fill); }
    double ScaleWidth() const override { return twips(image.width()); }
    double ScaleHeight() const override { return twips(image.height()); }
    QColor BackColor() const override { return {}; }
    void Cls() override {}
    // Ends the drawing so that the image holds all of it.
    QImage finished() {
        painter_.reset();
        return image;
    }

protected:
    void paint(const std::function<void(QPainter&)>& op) override {
        if (!painter_) {
            painter_ = std::make_unique<QPainter>(&image);
            painter_->scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
        }
        op(*painter_);
    }

private:
    QImage image;
    std::unique_ptr<QPainter> painter_;
};

// An empty grid as drawn once for everything its pixels depend on: the picture's pixel size
// and format, the place in twips, the scale origin, the column count and the variant's
// colours and ground. `covers` is false when the grid leaves pixels of the picture as they
// were (a graph on part of a picture): such a grid is always drawn. The drawing position and
// style the drawing left are kept with it.
struct DrawnGrid {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    double X = 0, Y = 0, W = 0, H = 0, left = 0, top = 0;
    int parts = 0;
    QRgb ground = 0, gridLine = 0, frame = 0;
    bool groundFilled = true;
    bool covers = false;
    QImage image;
    double x = 0, y = 0;
    int drawStyle = DrawSolid;

    bool sameAs(const DrawnGrid& o) const {
        return size == o.size && format == o.format && X == o.X && Y == o.Y && W == o.W && H == o.H &&
               left == o.left && top == o.top && parts == o.parts && ground == o.ground && gridLine == o.gridLine &&
               frame == o.frame && groundFilled == o.groundFilled;
    }
};

std::vector<DrawnGrid>& drawnGrids() {
    static std::vector<DrawnGrid> kept;
    return kept;
}

// Draws the grid on the picture, or copies it when drawn before; the copy is the grid drawn
// on two differently filled surfaces, kept only when the two agree pixel for pixel (every
// pixel of the picture is then the grid's own, whatever the picture showed before).
void showGrid(Canvas& picture, double X, double Y, double W, double H, int parts, const CurvePlotVariant& variant) {
    auto* box = dynamic_cast<PictureBox*>(&picture);
    if (!box || !curveGridCacheEnabled() || picture.record != nullptr) {
        drawGrid(picture, X, Y, W, H, parts, variant);
        return;
    }
    DrawnGrid key;
    key.size = box->imageSize();
    key.format = PictureBox::ImageFormat;
    key.X = X, key.Y = Y, key.W = W, key.H = H;
    key.left = picture.ScaleLeft, key.top = picture.ScaleTop;
    key.parts = parts;
    key.ground = variant.ground, key.gridLine = variant.gridLine, key.frame = variant.frame;
    key.groundFilled = variant.groundFilled;
    auto& kept = drawnGrids();
    auto found = std::find_if(kept.begin(), kept.end(), [&](const DrawnGrid& d) { return d.sameAs(key); });
    if (found == kept.end()) {
        auto drawnOn = [&](QRgb fill) {
            ScratchImage scratch(key.size, key.format, fill);
            scratch.ScaleLeft = picture.ScaleLeft;
            scratch.ScaleTop = picture.ScaleTop;
            scratch.DrawWidth = picture.DrawWidth;
            scratch.FillStyle = picture.FillStyle;
            drawGrid(scratch, X, Y, W, H, parts, variant);
            key.x = scratch.CurrentX;
            key.y = scratch.CurrentY;
            key.drawStyle = scratch.DrawStyle;
            return scratch.finished();
        };
        key.image = drawnOn(0xff000000);
        key.covers = key.image == drawnOn(0xffffffff);
        if (!key.covers) key.image = QImage();
        if (kept.size() >= 8) kept.erase(kept.begin());  // a few graphs are ever shown
        found = kept.insert(kept.end(), std::move(key));
    }
    if (!found->covers || !box->showDrawn(found->image, box->BackColor())) {
        drawGrid(picture, X, Y, W, H, parts, variant);
        return;
    }
    picture.CurrentX = found->x;
    picture.CurrentY = found->y;
    picture.DrawStyle = found->drawStyle;
}

}  // namespace

bool& curveGridCacheEnabled() {
    static bool enabled = true;
    return enabled;
}

void ZQ03C(Canvas& picture, int mode, const colour::Curve& curve, int colour, int style,
           const CurvePlotVariant& variant, const QRectF* area) {
    // Points drawn: all 31, or the odd 16 of a curve with a missing point.
    const bool odd = variant.sparseOnOddPoints && pointsAboveZero(curve) <= variant.sparseAtMost;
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
        showGrid(picture, X, Y, W, H, variant.gridColumns > 0 ? variant.gridColumns : drawn - 1, variant);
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
