#include "colour/curve_shape.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tinctor::colour {
namespace {

Curve curveOf(const std::vector<float>& head, float rest, float step) {
    Curve c;
    float v = rest;
    for (int i = 1; i <= 31; ++i) {
        if (static_cast<std::size_t>(i) <= head.size()) {
            c[i] = head[static_cast<std::size_t>(i) - 1];
        } else {
            v += step;
            c[i] = v;
        }
    }
    return c;
}

std::array<int16_t, 7> shapeOf(const Curve& c) {
    CurveShapeVector shape;
    shape.fill(-1);
    CurveShapeDescriptor(c, shape);
    std::array<int16_t, 7> out{};
    for (int i = 0; i <= 6; ++i) out[static_cast<std::size_t>(i)] = shape[i];
    return out;
}

TEST(CurveShape, MinimumAtTheBlueEndAndTurningPoints) {
    using Shape = std::array<int16_t, 7>;
    // 20 % at 400, 10 % at 410, then rising above 20 %.
    EXPECT_EQ(shapeOf(curveOf({20, 10}, 21, 1)), (Shape{2, 410, 420, 0, 0, 0, 0}));
    // Down to 40, up (430 nm), down to 30 at 460, up again (470 nm); the minimum is not at the
    // blue end.
    EXPECT_EQ(shapeOf(curveOf({60, 50, 40, 45, 50, 40, 30, 35, 40}, 40, 1)), (Shape{2, 430, 470, 0, 0, 0, 0}));
    // A flat curve never turns upward (equal counts as down); its minimum is point 1.
    EXPECT_EQ(shapeOf(curveOf({}, 50, 0)), (Shape{0, 400, 0, 0, 0, 0, 0}));
    // No value at 420 nm: nothing at all.
    EXPECT_EQ(shapeOf(curveOf({30, 30, 0}, 30, 1)), (Shape{0, 0, 0, 0, 0, 0, 0}));
}

TEST(CurveShape, SawtoothKeepsTheFirstSixAndSkipsEmptyPoints) {
    Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = (i % 2 == 0) ? 40.0f : 50.0f;  // up at every odd point
    c[5] = 0;  // skipped: the walk goes on from point 4 to point 6
    std::array<int16_t, 7> shape = shapeOf(c);
    // The lowest point is the empty point 5, so no minimum is recorded. Point 3 (50) is not
    // above point 1 (50), so it counts as down; the upturns are at points 7, 9, 11, 13, 15, 17,
    // 19 ... (point 6 is not above point 4, point 5 is skipped). Only six are kept and element
    // 0 stays 6.
    EXPECT_EQ(shape, (std::array<int16_t, 7>{6, 460, 480, 500, 520, 540, 560}));
}

}  // namespace
}  // namespace tinctor::colour
