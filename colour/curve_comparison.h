#pragma once
// Two comparisons of curve shapes shared by the evaluations and the tool windows: a common
// scaling of two curves for plotting, and the curve-shape difference of two (normalised K/S)
// curves.
#include "colour/curve.h"

namespace tinctor::colour {

// A' and B' := both curves times curve A's factor: 500 / s when A has 16 or fewer positive
// points, 1200 / s otherwise, s the sum of A's positive points (factor 0 when s is not
// positive). Points 1..31; both outputs are cleared first.
void NormalizeCurvesForPlot(const Curve& curveA, const Curve& curveB, Curve& scaledA, Curve& scaledB);

// The difference in shape of two curves: the positive values at 400, 420, ..., 700 nm of each
// are packed into 16 slots and scaled to sum 600; the index is a quarter of the summed
// difference of the neighbour ratios slot(g + 1) / slot(g), g = 3..13, over the slots where
// both lists lie strictly between 2.5 and 100.
void CurveShapeDifference(const Curve& curve1, const Curve& curve2, float& index);

}  // namespace tinctor::colour
