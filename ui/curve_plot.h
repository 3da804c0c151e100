#pragma once
// The curve graph of every window that shows spectral curves: 31 points, 400-700 nm across
// the full width of the picture, PlotScale at the top edge and 0 at the bottom.
#include "colour/curve.h"
#include "ui/canvas.h"

namespace tinctor::ui {

enum CurvePlotMode : int { PlotGrid = 1, PlotCurve = 2, PlotGridAndCurve = 3 };

// The grid: the area filled and framed in RGB(100,100,100), 9 horizontal and 29 vertical
// dotted lines in RGB(70,70,70).
inline constexpr QRgb CurveGridBack = 0xff646464;
inline constexpr QRgb CurveGridLine = 0xff464646;

// Draws nothing unless the curve is present (point 3 above 0). Mode 1 grid, 2 curve, 3 both;
// `colour` a palette number; `style` the draw style of the curve (0 solid, 1 dashed,
// 2 dotted; dotted curves are drawn 1 pixel wide, others 3). A PlotScale of 0 becomes 150
// (and stays so). Points are not clipped: values above the scale run off the top.
void ZQ03C(Canvas& picture, int mode, const colour::Curve& curve, int colour, int style);

}  // namespace tinctor::ui
