#include "ui/hue_circle.h"

#include <cmath>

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

void PPCCA(PictureBox& picture, int side, CircleGeometry& geometry, bool centreDisc) {
    picture.Cls();
    picture.FontSize = 9;
    picture.FillColor = qb(0);
    picture.ForeColor = qb(0);
    picture.FillStyle = FillTransparent;
    const float c = side / 2.0f - 50;
    const float R = 0.9f * c;
    geometry[0] = c;
    geometry[1] = R;
    picture.setSizeTwips(side, side);
    picture.setBackColor(QColor::fromRgb(HueCircleBack));
    picture.DrawWidth = 1;
    picture.DrawStyle = DrawSolid;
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
    doEvents();
}

void PPCCB(PictureBox& picture, int side, CircleGeometry& geometry, int mode, float D, float& C, float H,
           int colour, bool centreDisc) {
    if (mode == MarkerRedraw) PPCCA(picture, side, geometry, centreDisc);
    float S = 100;
    if (mode == MarkerSpoke) {
        C = 0;
        S = D;
    }
    const float cx = static_cast<float>(platform::roundHalfEven(geometry[0]));
    const float cy = cx;
    QPointF at = position(H, S, geometry[1], cx, cy);
    picture.FillStyle = FillTransparent;
    picture.FillColor = qb(colour);
    picture.Circle(cx, cy, C / 100 * geometry[1], qb(colour));
    picture.Line(at.x(), at.y(), cx, cy, qb(colour));
}

}  // namespace tinctor::ui
