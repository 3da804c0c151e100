#pragma once
// The drawing operations of picture boxes and the printer, in twips from the top left with
// y downwards: clear, line, box, filled box, circle, point, text at CurrentX / CurrentY, with
// draw width (pixels), draw style, fill style and colour, and font size. A picture box draws
// each operation at once into its kept image; the printer keeps them for its pages. Either
// way every operation sets the pen, brush and font it draws with.
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

#include "ui/draw_record.h"

class QPainter;

namespace tinctor::ui {

enum DrawStyles : int { DrawSolid = 0, DrawDash = 1, DrawDot = 2 };
enum FillStyles : int { FillSolid = 0, FillTransparent = 1 };

class Canvas {
public:
    virtual ~Canvas() = default;

    QColor ForeColor{0, 0, 0};
    QColor FillColor{0, 0, 0};
    int FillStyle = FillTransparent;
    int DrawWidth = 1;
    int DrawStyle = DrawSolid;
    double FontSize = 9;
    bool FontBold = false;
    double CurrentX = 0, CurrentY = 0;
    // The scale origin: the surface point (0, 0) has the coordinates (ScaleLeft, ScaleTop), so
    // a drawing made at (0, 0) lands at (-ScaleLeft, -ScaleTop). Records note surface points.
    double ScaleLeft = 0, ScaleTop = 0;
    // When set, every operation is also noted here (tests).
    DrawRecord* record = nullptr;

    // The drawing area in twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual QColor BackColor() const = 0;

    // Clears to the back colour; CurrentX / CurrentY := 0.
    virtual void Cls() = 0;
    // A line in `colour`; CurrentX / CurrentY := the end point.
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    // A line from CurrentX / CurrentY.
    void LineTo(double x2, double y2, const QColor& colour);
    // A box outline in `colour` (filled with FillColor when FillStyle is solid), or, when
    // `filled`, a box filled with `colour` itself.
    void Box(double x1, double y1, double x2, double y2, const QColor& colour, bool filled);
    // A circle outline in `colour`, its inside filled with FillColor when FillStyle is solid.
    void Circle(double x, double y, double radius, const QColor& colour);
    void PSet(double x, double y, const QColor& colour);
    // Text in ForeColor with its top left at CurrentX / CurrentY; then CurrentX := 0 and
    // CurrentY moves down one line.
    void Print(const QString& text);
    // The same text without ending the line: CurrentX moves past it, CurrentY stays.
    void PrintOnLine(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // The largest font size from FontSize down to `smallest`, in half points, at which `text`
    // is at most `width` twips wide; `smallest` when none is. FontSize is left as it was.
    // A name in a narrow column is printed whole at that size rather than cut at the layout's.
    double FittingFontSize(const QString& text, double width, double smallest);

protected:
    // Runs one operation with a painter whose units are twips.
    virtual void paint(const std::function<void(QPainter&)>& op) = 0;
    QFont textFont() const;

private:
    // The text font with its ascent and line height, formed once per size and weight: forming
    // a font and its metrics afresh for each text cost more than drawing the text.
    struct TextFont {
        double size = -1;
        bool bold = false;
        QFont font;
        double ascent = 0, height = 0;
    };
    const TextFont& textFontNow() const;
    // Draws text at CurrentX / CurrentY without moving them.
    void drawTextHere(const QString& text);
    mutable TextFont textFont_;
};

}  // namespace tinctor::ui
