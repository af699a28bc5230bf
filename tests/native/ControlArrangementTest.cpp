// How controls are stacked and set in rows.
#include <gtest/gtest.h>

#include "ControlArrangement.h"

TEST(ControlArrangement, StackAndRows) {
    const std::vector<TQRect> two = {{157, 140, 171, 154}, {0, 0, 30, 10}};
    // Stack directly above: 22 x 22, fy = -1.
    ArrangeStep above{22, 22, 0, 0, 0.0, -1.0};
    EXPECT_EQ(ArrangeControlRects(two, above),
              (std::vector<TQRect>{{157, 140, 179, 162}, {157, 118, 179, 140}}));
    // Leftwards and rightwards rows of 24 x 24 buttons.
    const std::vector<TQRect> three = {{200, 10, 224, 34}, {}, {}};
    EXPECT_EQ(ArrangeControlRects(three, {24, 24, 0, 0, -1.0, 0.0})[2], (TQRect{152, 10, 176, 34}));
    EXPECT_EQ(ArrangeControlRects(three, {24, 24, 0, 0, 1.0, 0.0})[2], (TQRect{248, 10, 272, 34}));
    // Own sizes with width -1; floor of a negative fraction goes down.
    const std::vector<TQRect> own = {{0, 0, 5, 5}, {50, 50, 60, 70}};
    EXPECT_EQ(ArrangeControlRects(own, {-1, 0, 1, 0, -0.5, 0.0})[1], (TQRect{-2, 0, 8, 20}));
    EXPECT_TRUE(ArrangeControlRects({}, {}).empty());
}
