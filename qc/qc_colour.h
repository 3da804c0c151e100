#pragma once
// The colour figures the quality-control window works out of a curve: its CIELAB under the
// loaded tables and its weighted K/S mean (the strength the batches are compared by).
#include "colour/curve.h"

namespace tinctor::qc {

// L*, a*, b*, C*, h of `curve` under the loaded tables; false when it holds no curve (point 3
// at or below 0) or does not convert.
bool curveLab(const colour::Curve& curve, float& L, float& a, float& b, float& C, float& h);

// The weighted K/S mean of `curve` (0 when it is not finite); the weighted spectrum goes into
// `weighted`.
float weightedKsMean(const colour::Curve& curve, colour::Curve& weighted);

}  // namespace tinctor::qc
