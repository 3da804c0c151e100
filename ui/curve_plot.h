#pragma once
// The curve graph of every window that shows spectral curves: 31 points, 400-700 nm across
// the full width of the picture, PlotScale at the top edge and 0 at the bottom. Windows that
// draw it differently pass a variant (a table of looks) rather than a copy of the routine.
#include <QRectF>

#include "colour/curve.h"
#include "ui/canvas.h"

namespace tinctor::ui {

enum CurvePlotMode : int { PlotGrid = 1, PlotCurve = 2, PlotGridAndCurve = 3 };

// The grid: the area filled and framed in RGB(100,100,100), 9 horizontal and 29 (or 14)
// vertical dotted lines in RGB(70,70,70).
inline constexpr QRgb CurveGridBack = 0xff646464;
inline constexpr QRgb CurveGridLine = 0xff464646;

struct CurvePlotVariant {
    // A curve with 30 or fewer points above 0 (one missing point or more) is drawn through
    // its odd points 1, 3, ..., 31 only, at fifteenths of the width, and its grid has 14
    // vertical lines (one every 20 nm); otherwise 31 points and 29 lines.
    bool sparseOnOddPoints = false;
    // The grid is drawn also for a curve that is not present (an empty level's grid).
    bool gridWithoutCurve = false;
    bool frameAndGrid = true;
    // Line width in pixels by draw style: solid, dashed, dotted.
    int solidWidth = 3, dashWidth = 3, dotWidth = 1;
    // The ground (filled and framed) and the dotted grid lines.
    QRgb ground = CurveGridBack, gridLine = CurveGridLine;
    // The recipe sheet's graph differs in numbers only: a fixed full scale (0: PlotScale),
    // a fixed column count of the grid (0: one column between drawn points), a closing vertex
    // at the frame's bottom-right corner, and an unfilled frame with solid grid lines.
    double fixedScale = 0;
    int gridColumns = 0;
    bool closingVertex = false;
    bool groundFilled = true;
    QRgb frame = CurveGridBack;
    // With sparseOnOddPoints: the most points above 0 that a curve drawn through its odd
    // points has (one more and it is drawn through all 31).
    int sparseAtMost = 30;
};

// The main window's graph.
inline constexpr CurvePlotVariant StandardCurvePlot{};
// The dye database editor's graph: odd points for sparse curves, 2 pixels solid, 1 otherwise.
inline constexpr CurvePlotVariant DyeEditorCurvePlot{true, true, true, 2, 1, 1};
// The quality-control window's graph: the same looks as the dye database editor's.
inline constexpr CurvePlotVariant QcCurvePlot = DyeEditorCurvePlot;
// The correction window's graph: a dark grey ground under a light dotted grid.
inline constexpr CurvePlotVariant CorrectionCurvePlot{false, false, true, 3, 3, 1, 0xff3c3c3c, 0xff969696};

// The recipe sheet's graph on its picture (2-pixel curve) and its copy on paper (1 pixel; the
// caller draws it solid and black).
inline constexpr CurvePlotVariant SheetCurvePlot{false, true, true, 2, 2, 2, 0xff323232, 0xff969696,
                                                 200, 31, true, false, 0xff323232};
inline constexpr CurvePlotVariant SheetPaperCurvePlot{false, true, true, 1, 1, 1, 0xff323232, 0xff969696,
                                                      200, 31, true, false, 0xff323232};

// The automatic combination search's candidate pictures: the curve alone, dashed, 1 pixel,
// through its odd points unless more than 28 of its points are above 0.
inline constexpr CurvePlotVariant AutoSearchCurvePlot{true, false, false, 1, 1, 1, CurveGridBack, CurveGridLine,
                                                      0, 0, false, true, CurveGridBack, 28};

// Mode 1 grid, 2 curve, 3 both; `colour` a palette number; `style` the draw style of the
// curve (0 solid, 1 dashed, 2 dotted). A curve is drawn only when it is present (the third
// drawn point above 0); the grid likewise unless the variant draws it for any curve. A
// PlotScale of 0 becomes 150 (and stays so). Points are not clipped: values above the scale
// run off the top; points that are not finite are not drawn. `area` (twips) places the graph
// on the surface; without it the graph fills the surface.
void ZQ03C(Canvas& picture, int mode, const colour::Curve& curve, int colour, int style,
           const CurvePlotVariant& variant = StandardCurvePlot, const QRectF* area = nullptr);
// The empty grid on a picture box is drawn once for its size, place and looks and copied
// after, where it covers the whole picture (on by default; tests compare).
bool& curveGridCacheEnabled();

}  // namespace tinctor::ui
