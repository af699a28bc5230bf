// Auto-scrolling while a drag holds the pointer outside.
#include <gtest/gtest.h>

#include "AutoScrollModel.h"

// Checks the pure auto-scroll helpers: the axis gives the signed distance to the nearer edge of
// 0..100, negative outside, with direction -1 or 1 (the middle takes 1). The speed is 0 beyond the
// margin, and AdvanceAutoScroll turns a speed and tick into whole steps, with a carry, clamped to
// the scroll range.
TEST(AutoScroll, AxisAndSpeed) {
    struct Row {
        const char* name;
        int pos;
        int distance;
        int direction;
    };
    const Row rows[] = {{"near the left", 5, 5, -1},
                        {"near the right", 95, 5, 1},
                        {"middle", 50, 50, 1},
                        {"outside left", -3, -3, -1}};
    for (const Row& r : rows) {
        const AutoScrollAxis a = AutoScrollAxisFor(r.pos, 0, 100);
        EXPECT_EQ(a.distance, r.distance) << r.name;
        EXPECT_EQ(a.direction, r.direction) << r.name;
    }
    EXPECT_EQ(AutoScrollSpeedFor(-10, 21, 20, false), 0.0);
    EXPECT_EQ(AutoScrollSpeedFor(-10, 20, 20, false), -10.0);
    // With the ramp flag, 15 of a 20 margin gives a quarter of -10, and outside the edge the speed
    // stays full.
    EXPECT_EQ(AutoScrollSpeedFor(-10, 15, 20, true), -2.5);
    EXPECT_EQ(AutoScrollSpeedFor(-10, -4, 20, true), -10.0);
    EXPECT_EQ(AutoScrollSpeedFor(-10, 0, 0, true), -10.0) << "zero margin does not divide";
}

TEST(AutoScroll, AdvanceAccumulatesAndClamps) {
    // 10 % of a range of 1000 per second at 100 ms ticks: 10 units per tick.
    double acc = 0;
    EXPECT_EQ(AdvanceAutoScroll({0, 1000, 100, 500}, 1, -10, 100, acc), 510);
    // 3 units per second at 100 ms: 0.3 per tick; the fourth tick moves one.
    acc = 0;
    ScrollBarState bar{0, 1000, 100, 500};
    int moves = 0;
    for (int i = 0; i < 4; ++i) {
        const int p = AdvanceAutoScroll(bar, -1, 3, 100, acc);
        moves += p != bar.position;
        bar.position = p;
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(bar.position, 499);
    acc = 0;
    // 895 + 10 would pass 901; a page of 0 stops at max itself, and a page wider than the range
    // keeps the position at min.
    EXPECT_EQ(AdvanceAutoScroll({0, 1000, 100, 895}, 1, -10, 100, acc), 901) << "max - page + 1";
    acc = 0;
    EXPECT_EQ(AdvanceAutoScroll({0, 1000, 0, 995}, 1, -10, 100, acc), 1000) << "page 0";
    acc = 0;
    EXPECT_EQ(AdvanceAutoScroll({0, 10, 50, 0}, 1, 100, 100, acc), 0)
        << "page wider than the range";
}
