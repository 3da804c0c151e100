/*
 * Reduces a curve to a few wavelengths, walking it once for its minimum and once for its changes
 * of direction.
 */
#include "colour/curve_shape.h"

namespace tinctor::colour {

void CurveShapeDescriptor(const Curve& curve, CurveShapeVector& shape) {
    shape.fill(0);
    if (curve[3] == 0) return;

    float lowest = 9999;
    int minimum = 0;
    for (int j = 1; j <= 31; ++j)
        if (curve[j] < lowest) {
            lowest = curve[j];
            minimum = j;
        }
    int count = 0;
    if (minimum == 1 || minimum == 2) {
        shape[1] = static_cast<int16_t>(wavelengthOf(minimum));
        count = 1;
    }

    // Directions are taken against the last point that counted; the second point only opens
    // the walk and changes nothing.
    float reference = curve[1];
    int previous = 0;
    for (int k = 2; k <= 31; ++k) {
        if (curve[k] <= 0) continue;
        // An equal value counts as falling, so a rise after a plateau is recorded as a new turn.
        const int direction = curve[k] > reference ? 1 : -1;
        if (k == 2) continue;
        if (direction != previous && direction == 1) {
            ++count;
            if (count <= 6) {
                // The first higher point is recorded, not the low one: 30, 28, 25, 20, 22 at
                // points 1 to 5 gives 440 nm.
                shape[count] = static_cast<int16_t>(wavelengthOf(k));
                shape[0] = static_cast<int16_t>(count);
            }
        }
        previous = direction;
        reference = curve[k];
    }
}

}  // namespace tinctor::colour
