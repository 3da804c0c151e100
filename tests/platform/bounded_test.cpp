/*
 * Checks that a bounded array is indexed by its declared range, refuses indices just outside it
 * and starts at zero.
 */
#include "platform/bounded.h"

#include <gtest/gtest.h>

namespace tinctor::platform {
namespace {

TEST(Bounded, ElementKIsAddressedByK) {
    Bounded<int, 1, 9> rows;
    rows[1] = 10;
    rows[9] = 90;
    EXPECT_EQ(rows[1], 10);
    EXPECT_EQ(rows[9], 90);
    // data() points at element 1, the lower bound.
    EXPECT_EQ(*rows.data(), 10);
    EXPECT_THROW(rows[0], IndexError);
    EXPECT_THROW(rows[10], IndexError);
    Bounded<float, 0, 31> curve;
    EXPECT_EQ(curve[31], 0.0f);  // starts at zero
}

}  // namespace
}  // namespace tinctor::platform
