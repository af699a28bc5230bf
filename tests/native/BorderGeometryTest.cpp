// The toolkit's border frames, bands and arrows.
#include <gtest/gtest.h>

#include "BorderGeometry.h"

// Sunken, raised and raised-light-outer give two nested frames, flat gives one, and an unknown
// style gives none. A rectangle 3 wide or 3 high, or an inverted one, gives no frames, while 4 x 4
// still gives two.
TEST(BorderGeometry, Frames) {
    struct Row {
        const char* name;
        int style;
        TQRect rect;
        std::size_t frames;
    };
    const Row rows[] = {
        {"sunken", kBorderSunken, {0, 0, 10, 10}, 2},
        {"raised", kBorderRaised, {0, 0, 10, 10}, 2},
        {"raised, light outer", kBorderRaisedLightOuter, {0, 0, 10, 10}, 2},
        {"flat", kBorderFlat, {0, 0, 10, 10}, 1},
        {"unknown style", 9, {0, 0, 10, 10}, 0},
        {"3 x 10 gets none", kBorderSunken, {0, 0, 3, 10}, 0},
        {"10 x 3 gets none", kBorderSunken, {0, 0, 10, 3}, 0},
        {"4 x 4", kBorderSunken, {0, 0, 4, 4}, 2},
        {"inverted", kBorderRaised, {10, 10, 0, 0}, 0},
    };
    for (const Row& r : rows) {
        const std::vector<BorderFrame> frames = BorderFrames(r.style, r.rect);
        EXPECT_EQ(frames.size(), r.frames) << r.name;
        for (const BorderFrame& f : frames) {
            EXPECT_FALSE(f.rect.IsEmpty()) << r.name;
            // Every frame, and every edge piece of it, must be non-empty.
            for (const TQRect& e : FrameEdges(f.rect)) EXPECT_FALSE(e.IsEmpty()) << r.name;
        }
    }
    // The sunken outer frame has a Shadow top-left, and the inner frame, one pixel in at
    // {1,1,9,9}, has a Light bottom-right.
    const auto sunken = BorderFrames(kBorderSunken, {0, 0, 10, 10});
    EXPECT_EQ(sunken[0].topLeft, BorderColor::Shadow);
    EXPECT_EQ(sunken[1].bottomRight, BorderColor::Light);
    EXPECT_EQ(sunken[1].rect, (TQRect{1, 1, 9, 9}));
}

// FrameEdges must cover each pixel of a frame's one-pixel outline exactly once and nothing inside
// it; 1 x 1 and 2 x 2 frames are all outline.
TEST(BorderGeometry, FrameEdgesCoverTheRingOnce) {
    for (const TQRect& f :
         {TQRect{0, 0, 5, 4}, TQRect{2, 3, 3, 9}, TQRect{0, 0, 2, 2}, TQRect{0, 0, 1, 1}}) {
        // A 12 x 12 grid holds every test frame, since the largest reaches x 5 and y 9.
        int covered[12][12] = {};
        for (const TQRect& e : FrameEdges(f))
            for (int y = e.top; y < e.bottom; ++y)
                for (int x = e.left; x < e.right; ++x) ++covered[y][x];
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= f.left && x < f.right && y >= f.top && y < f.bottom;
                const bool ring =
                    inside && (x == f.left || x == f.right - 1 || y == f.top || y == f.bottom - 1);
                EXPECT_EQ(covered[y][x], ring ? 1 : 0) << x << "," << y;
            }
    }
}

// The bands are the full-width strip above the inner rectangle, the strip below it, and then the
// left and right strips at the inner's height. An inner equal to the outer leaves no bands, and
// one wholly outside leaves the whole outer as one band.
TEST(BorderGeometry, BandsAround) {
    const std::vector<TQRect> bands = BandsAround({0, 0, 10, 10}, {2, 3, 7, 8});
    const std::vector<TQRect> expected = {
        {0, 0, 10, 3}, {0, 8, 10, 10}, {0, 3, 2, 8}, {7, 3, 10, 8}};
    EXPECT_EQ(bands, expected);
    EXPECT_EQ(BandsAround({0, 0, 10, 10}, {0, 0, 10, 10}).size(), 0u);
    const std::vector<TQRect> whole{TQRect{0, 0, 10, 10}};
    EXPECT_EQ(BandsAround({0, 0, 10, 10}, {20, 20, 30, 30}), whole);
    // An inner rectangle sticking out is cut first: no inverted band.
    for (const TQRect& b : BandsAround({0, 0, 10, 10}, {-5, 4, 6, 20})) EXPECT_FALSE(b.IsEmpty());
}

// A down arrow of size 4 at (10,10) has four lines: a 1-pixel tip at y 12 (10 + 4 / 2) and a
// 7-pixel base from x 7 to 14 at y 9. Style 7 draws the same tip as left, and size 0 draws
// nothing.
TEST(BorderGeometry, ArrowLines) {
    const std::vector<TQRect> down = ArrowLines(kArrowDown, 10, 10, 4);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[0], (TQRect{10, 12, 11, 13})) << "tip size / 2 below the centre";
    EXPECT_EQ(down[3], (TQRect{7, 9, 14, 10}));
    const std::vector<TQRect> right = ArrowLines(kArrowRight, 0, 0, 3);
    // A right arrow of size 3 has its tip in column 1 and its base in column -1, spanning y -2 to
    // 3.
    EXPECT_EQ(right[0], (TQRect{1, 0, 2, 1}));
    EXPECT_EQ(right[2], (TQRect{-1, -2, 0, 3}));
    EXPECT_EQ(ArrowLines(7, 0, 0, 2)[0], ArrowLines(kArrowLeft, 0, 0, 2)[0]);
    EXPECT_TRUE(ArrowLines(kArrowUp, 0, 0, 0).empty());
}
