#pragma once
// The CIELAB difference diagram of every window that shows how a sample differs from its
// standard: Δa* across, Δb* up, a lightness bar beside the square for ΔL*, and the sample as a
// numbered disc. The scale follows the largest difference, so a small difference still fills
// the diagram. Windows differ only in their look, which they pass as a variant.
#include <QColor>

#include "ui/picture_box.h"

namespace tinctor::ui {

struct LabDifferenceVariant {
    double height;      // H: side of the square, twips
    double widthRatio;  // the picture's width is widthRatio × H (the square and the bar)
    double barLeft, barRight;  // the lightness bar's edges as fractions of H
    double bottomInset;        // the square's frame and the -b* disc stop this far above H
    QRgb gridColour, barColour, lineColour;
    int discOutline;  // palette colour of the point's disc outline
};

// The correction window's square diagram: 4400 twips high, 5174 wide, grey grid.
inline constexpr LabDifferenceVariant CorrectionLabDifference{
    4400, 1.2 * 0.98, 1.03, 0.94 * 1.2, 80, 0xffc8c8c8, 0xff323232, 0xff646464, 12};

// The scale of a diagram: n grid divisions plus one, axes from -k to +k, u twips a unit.
struct LabDifferenceScale {
    int n = 5;
    double k = 2;
    double unit = 1100;
};
// n := 2.8 × the largest |difference| to the nearest whole number (halves to even), at least
// 5, made odd. A difference that is not finite counts as 0; one beyond 100 as 100 (a grid
// finer than that shows nothing a colourist can read).
LabDifferenceScale labDifferenceScale(const LabDifferenceVariant& v, float dL, float da, float db);

// Clears the picture, sizes it to the variant, draws the grid (mode 0; every caller passes
// 0), the axes, the lightness bar and the point numbered `number` at (Δa*, Δb*) with its
// lightness marker at ΔL*. A point that is not finite is left out.
void LINE1(PictureBox& picture, const LabDifferenceVariant& v, int mode, float dL, float da, float db, int number);

}  // namespace tinctor::ui
