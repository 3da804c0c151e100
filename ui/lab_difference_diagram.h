#pragma once
// The CIELAB difference diagram of every window that shows how a sample differs from its
// standard: Δa* across, Δb* up, a lightness bar beside the square for ΔL*, and the sample as a
// numbered disc. The scale follows the largest difference, so a small difference still fills
// the diagram. Windows differ only in their look and in what one call draws, which they pass
// as a variant.
#include <QColor>

#include "ui/picture_box.h"

namespace tinctor::ui {

// What one call of LINE1 draws.
enum class LabDiagramCall {
    GridAndPoint,  // every call clears and draws the diagram and the point (correction, live)
    GridOrPoint,   // mode 0 clears and draws the empty diagram; any other mode adds one point (qc)
};

struct LabDifferenceVariant {
    double height;      // H: side of the square, twips
    double widthRatio;  // the picture's width is widthRatio × H (the square and the bar)
    double barLeft, barRight;  // the lightness bar's edges as fractions of H
    double bottomInset;        // the square's frame and the -b* disc stop this far above H
    QRgb gridColour, barColour, lineColour;
    int discOutline;  // palette colour of the point's disc outline
    LabDiagramCall call = LabDiagramCall::GridAndPoint;
    bool scaleNumbers = false;  // the lightness bar carries its numbers, +k at the top to -k
    int largestGrid = 281;      // the automatic grid count stops here
    // A difference that is not finite: drawn as 0 (true) or the point left out (false).
    bool nonFiniteAsZero = false;
};

// The correction window's square diagram: 4400 twips high, 5174 wide, grey grid.
inline constexpr LabDifferenceVariant CorrectionLabDifference{
    4400, 1.2 * 0.98, 1.03, 0.94 * 1.2, 80, 0xffc8c8c8, 0xff323232, 0xff646464, 12};
// The quality-control window's: 5340 twips, one point a call on the diagram of a mode-0 call,
// or a grid count the caller chooses (mode -m); 1.25 H wide so that the scale numbers right
// of the lightness bar fit.
inline constexpr LabDifferenceVariant QcLabDifference{
    5340, 1.25, 1.03, 0.94 * 1.2, 80, 0xffc8c8c8, 0xff323232, 0xff646464, 12,
    LabDiagramCall::GridOrPoint, true, 401, true};
// The live CIELAB window's: as large as the window is set (LabWindowSize), cleared and drawn
// whole at every call.
constexpr LabDifferenceVariant liveLabDifference(double side) {
    return {side, 1.2 * 0.98, 1.03, 0.94 * 1.2, 80, 0xffc8c8c8, 0xff323232, 0xff646464, 12,
            LabDiagramCall::GridAndPoint, true, 401, true};
}

// The scale of a diagram: n grid divisions plus one, axes from -k to +k, u twips a unit.
struct LabDifferenceScale {
    int n = 5;
    double k = 2;
    double unit = 1100;
};
// n := 2.8 × the largest |difference| to the nearest whole number (halves to even), at least
// 5, made odd, at most the variant's largest grid. A difference that is not finite counts as 0.
LabDifferenceScale labDifferenceScale(const LabDifferenceVariant& v, float dL, float da, float db);
// The scale of a grid count the caller chose (mode -m): m as it is, even included; below 2, 2.
LabDifferenceScale chosenLabDifferenceScale(const LabDifferenceVariant& v, int gridCount);

// The lightness scale's numbers stand every step units (1, 2, 5, 10, 20, …): the smallest step
// at which two numbers `textHeight` high, u twips a unit apart, never lie over each other.
int labScaleNumberStep(double unit, double textHeight);

// Draws the diagram of the variant on `picture` (sized to the variant) and returns its scale.
// A point beyond the scale is drawn where its line from the centre meets the frame, a lightness
// mark beyond it on its strip's end, each with an arrowhead towards where it lies; nothing is
// drawn outside the frames.
// GridAndPoint: clears, draws the grid (mode 0; every caller passes 0), the axes, the
// lightness bar and the point numbered `number` at (Δa*, Δb*) with its lightness marker at ΔL*.
// GridOrPoint: mode 0 clears and draws the empty diagram scaled to the differences; mode 1
// adds the point on the automatic scale, mode -m on the scale of grid count m.
LabDifferenceScale LINE1(PictureBox& picture, const LabDifferenceVariant& v, int mode, float dL, float da, float db,
                         int number);

// The recipe sheet's diagram: drawn into a surface that already holds the sheet, at the
// surface's scale origin (the caller sets ScaleLeft/ScaleTop to the negated position), with a
// fixed grid of 13 intervals (±6.5 units), marks of radius side/60, axis letters at side/330
// points and no numbers. `paper` gives the printer's looks (a light-red rim on the point, the
// "-L" and "+a" letters placed for paper). The point and the lightness mark stay in their
// frames as in LINE1. The scale origin is (0, 0) again afterwards.
struct SheetLabDifferenceGeometry {
    double side, centre, unit, markRadius, textPoints, stripLeft, stripRight, markX;
};
SheetLabDifferenceGeometry sheetLabDifferenceGeometry(double side);
void drawSheetLabDifference(Canvas& surface, double side, bool paper, float dL, float da, float db);

}  // namespace tinctor::ui

