/*
 * Draws the lettered hue circle and marks colours on it with a ring and a spoke. PPCCA sizes the
 * picture, writes centre and radius into the caller's geometry, and then copies a kept image or
 * draws the circle and keeps it. PPCCB takes its centre and radius from that geometry, so outside
 * mode 0 an earlier PPCCA call must have filled it. The kept images sit in one static list that
 * the pictures share.
 */
#include "ui/hue_circle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "colour/hue_circle_geometry.h"
#include "platform/rounding.h"
#include "ui/palette.h"
#include "ui/timer.h"

namespace tinctor::ui {

namespace {
// The drawing position of (hue, chroma) about (cx, cy).
QPointF position(float hue, float chroma, float radius, float cx, float cy) {
    float x = 0, y = 0;
    colour::DiagramPolar(2, hue, chroma, radius, platform::toInt16(cx), platform::toInt16(cy), x, y);
    return {x, y};
}
}  // namespace

namespace {
// The empty circle as drawn last for one size, letter weight, origin and centre disc, with
// the fill colour and print position its drawing left.
struct DrawnCircle {
    int side = 0;
    bool centreDisc = false, bold = false;
    double left = 0, top = 0;
    QImage image;
    QColor fill;
    double x = 0, y = 0;
};

std::vector<DrawnCircle>& drawnCircles() {
    static std::vector<DrawnCircle> kept;
    return kept;
}
}  // namespace

bool& hueCircleCacheEnabled() {
    static bool enabled = true;
    return enabled;
}

void PPCCA(PictureBox& picture, int side, CircleGeometry& geometry, bool centreDisc) {
    picture.Cls();
    picture.FontSize = 9;
    picture.FillColor = qb(0);
    picture.ForeColor = qb(0);
    picture.FillStyle = FillTransparent;
    // Side 4100 gives centre 2000 and radius 1800. Both are stored before the copy below can
    // return early, so the caller gets them on either path.
    const float c = side / 2.0f - 50;
    const float R = 0.9f * c;
    geometry[0] = c;
    geometry[1] = R;
    picture.setSizeTwips(side, side);
    picture.DrawWidth = 1;
    picture.DrawStyle = DrawSolid;

    // The empty circle is the same every time: once drawn it is copied, not drawn again.
    auto sameCircle = [&](const DrawnCircle& d) {
        // The font size is not compared because it has just been set to 9 for every circle.
        return d.side == side && d.centreDisc == centreDisc && d.bold == picture.FontBold &&
               d.left == picture.ScaleLeft && d.top == picture.ScaleTop;
    };
    const bool keep = hueCircleCacheEnabled() && picture.record == nullptr;
    auto& kept = drawnCircles();
    auto found = keep ? std::find_if(kept.begin(), kept.end(), sameCircle) : kept.end();
    // When the copy cannot be shown, `found` still points at its entry, and the full drawing below
    // renews that entry instead of adding a second.
    if (found != kept.end() && picture.showDrawn(found->image, QColor::fromRgb(HueCircleBack))) {
        // The image carries pixels, not drawing state, so these lines leave the picture as a full
        // drawing would. ForeColor is qb(0) on both paths already.
        picture.FillStyle = FillSolid;
        picture.FillColor = found->fill;
        picture.CurrentX = found->x;
        picture.CurrentY = found->y;
        doEvents();
        return;
    }

    picture.setBackColor(QColor::fromRgb(HueCircleBack));
    picture.Circle(c, c, 20, QColor(180, 180, 180));
    picture.Circle(c, c, 0.98 * R, QColor(0, 0, 0));
    picture.FillStyle = FillSolid;
    for (const HueLetter& letter : HueLetters) {
        QPointF at = position(letter.hue, 105, R, c, c);
        picture.FillColor = QColor::fromRgb(letter.fill);
        picture.Circle(at.x(), at.y(), 150, QColor::fromRgb(letter.outline));
        bool g = letter.letter[0] == 'G';
        picture.CurrentX = at.x() - (g ? 90 : 30);
        picture.CurrentY = at.y() - (g ? 90 : 80);
        picture.ForeColor = qb(0);
        picture.Print(QString::fromLatin1(letter.letter));
    }
    if (centreDisc) {
        picture.FillColor = qb(8);
        picture.Circle(c, c, 200, qb(8));
    }
    if (keep) {
        if (found == kept.end()) {
            // Drops the entry added first, not the one used least; the erase invalidates `found`,
            // which the insert then sets again.
            if (kept.size() >= 8) kept.erase(kept.begin());  // a few sizes are ever shown
            found = kept.insert(kept.end(), DrawnCircle{side, centreDisc, picture.FontBold, picture.ScaleLeft,
                                                        picture.ScaleTop, {}, {}, 0, 0});
        }
        found->image = picture.image().copy();  // a copy of its own: later drawings do not reach it
        found->fill = picture.FillColor;
        found->x = picture.CurrentX;
        found->y = picture.CurrentY;
    }
    doEvents();
}

void PPCCB(PictureBox& picture, int side, CircleGeometry& geometry, int mode, float D, float& C, float H,
           int colour, bool centreDisc) {
    if (mode == MarkerRedraw) PPCCA(picture, side, geometry, centreDisc);
    float S = 100;
    // With D = 50 the spoke ends at chroma 50 instead of the rim's 100, and zeroing C shrinks the
    // ring to radius 0.
    if (mode == MarkerSpoke) {
        C = 0;
        S = D;
    }
    // Halves go to the even number: side 4101 has centre 2000.5 and is marked from 2000, while
    // PPCCA draws about 2000.5.
    const float cx = static_cast<float>(platform::roundHalfEven(geometry[0]));
    const float cy = cx;
    QPointF at = position(H, S, geometry[1], cx, cy);
    picture.FillStyle = FillTransparent;
    picture.FillColor = qb(colour);
    picture.Circle(cx, cy, C / 100 * geometry[1], qb(colour));
    picture.Line(at.x(), at.y(), cx, cy, qb(colour));
}

}  // namespace tinctor::ui
