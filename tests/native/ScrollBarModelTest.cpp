// The scroll bar's arithmetic: limits, thumb geometry, hit tests, steps, the
// thumb drag and the repeat timing.
#include <gtest/gtest.h>

#include <climits>

#include "ScrollBarModel.h"

namespace {
ScrollBarModel Bar(int minimum, int maximum, unsigned page, int position, std::uint32_t flags = 0) {
    ScrollBarModel m;
    m.flags = flags;
    ScrollInfo in{1 | 2 | 4, minimum, maximum, page, position, 0};
    m.SetScrollInfo(in);
    return m;
}

// The largest position is maximum - page + 1 and never below the minimum: 0..9 with page 3 stops
// at 7, page 50 gives a negative limit and falls back to 0, and page 0 allows 10. The extreme row
// needs INT_MAX - 1 + 1 without overflow.
TEST(ScrollBarModel, PositionsStayBetweenMinimumAndTheLastPage) {
    struct Case {
        const char* name;
        int minimum, maximum;
        unsigned page;
        int asked, expected;
    } cases[] = {
        {"inside", 0, 9, 3, 5, 5},
        {"past the last page", 0, 9, 3, 9, 7},
        {"below the minimum", 10, 20, 2, -5, 10},
        {"page wider than the range", 0, 9, 50, 4, 0},
        {"page of zero", 0, 9, 0, 99, 10},
        {"extreme range", INT_MIN, INT_MAX, 1, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBarModel m = Bar(c.minimum, c.maximum, c.page, 0);
        // Only the asked position is new here; the expected values rest on the range and page Bar
        // set, so this call must keep them while it clamps.
        ScrollInfo in{4, 0, 0, 0, c.asked, 0};
        m.SetScrollInfo(in);
        EXPECT_EQ(m.info.position, c.expected);
        EXPECT_EQ(in.position, c.expected);  // written back to the caller
        // SetPos clamps the same way and returns the position it kept.
        EXPECT_EQ(m.SetPos(c.asked), c.expected);
    }
}

TEST(ScrollBarModel, ThumbGeometryAndHitTests) {
    // Range 0..99 (r = 100), page 10, a bar 140 long and 20 thick: track 100.
    ScrollBarModel m = Bar(0, 99, 10, 30);
    // Track 100 = 140 - 2 × 20; before = 100 × 30 / 100 and thumb = 100 × 10 / 100.
    const ThumbGeometry g = m.Geometry(100);
    EXPECT_TRUE(g.hasThumb);
    EXPECT_EQ(g.before, 30);
    EXPECT_EQ(g.after, 60);  // 100 x (99 - 30 - 10 + 1) / 100
    EXPECT_EQ(g.thumb, 10);
    struct Case {
        int d, part;
    } cases[] = {{0, kPartFirstArrow},   {19, kPartFirstArrow}, {20, kPartBefore},
                 {49, kPartBefore},      {50, kPartThumb},      {59, kPartThumb},
                 {60, kPartAfter},       {120, kPartAfter},     {121, kPartSecondArrow},
                 {139, kPartSecondArrow}};
    // The arrows take the first and last 20 pixels; before runs 20..49, the thumb 50..59 and after
    // from 60, with 120 still after and the second arrow from 121.
    for (const auto& c : cases) EXPECT_EQ(m.PartAt(true, c.d, 140, 20), c.part) << c.d;
    // With the first argument false, the same offset hits no part.
    EXPECT_EQ(m.PartAt(false, 50, 140, 20), kPartNone);

    ScrollBarModel whole = Bar(0, 9, 10, 0);  // the page covers the range: no thumb
    EXPECT_FALSE(whole.Geometry(100).hasThumb);
    EXPECT_EQ(whole.Geometry(100).before, 100);
    // With no thumb, the before part fills the whole track, so an offset of 70 inside it counts as
    // before.
    EXPECT_EQ(whole.PartAt(true, 70, 140, 20), kPartBefore);
    // A bar shorter than its two arrows has no track, and nothing divides by it.
    EXPECT_EQ(ScrollBarModel::TrackLength(30, 20), 0);
    EXPECT_EQ(m.Geometry(0).thumb, 0);
}

TEST(ScrollBarModel, StepsSendCodesAndLiveBarsMove) {
    struct Case {
        int part;
        bool live;
        bool send;
        int code, position;
    } cases[] = {
        {kPartFirstArrow, false, true, kLineUp, 5},
        {kPartSecondArrow, false, true, kLineDown, 5},
        {kPartBefore, false, true, kPageUp, 5},
        {kPartAfter, false, true, kPageDown, 5},
        {kPartThumb, false, false, 0, 5},
        {kPartFirstArrow, true, true, kLineUp, 4},
        {kPartSecondArrow, true, true, kLineDown, 6},
        {kPartBefore, true, true, kPageUp, 2},
        {kPartAfter, true, true, kPageDown, 7},  // 0..9, page 3: never past 7
    };
    for (const auto& c : cases) {
        ScrollBarModel m = Bar(0, 9, 3, 5, c.live ? std::uint32_t(kScrollLive) : 0u);
        // A bar without kScrollLive only reports the code and leaves its position at 5, and a
        // thumb step sends nothing. A live bar moves 1 per line and 3 per page, and 5 + 3 = 8 is
        // held at 7.
        const ScrollStep s = m.Step(c.part);
        EXPECT_EQ(s.send, c.send) << c.part << " live " << c.live;
        if (s.send) {
            EXPECT_EQ(s.code, c.code);
        }
        EXPECT_EQ(m.info.position, c.position) << c.part << " live " << c.live;
    }
}

TEST(ScrollBarModel, ThumbDragFollowsThePointerInRange) {
    ScrollBarModel m = Bar(0, 99, 10, 30);
    // 100 × 25 / 100 + 30 = 55. The -80 row gives -50 and is held at 0. The 500 row gives 530 and
    // is held at the last page start, 99 - 10 + 1 = 90.
    EXPECT_EQ(m.DragPosition(30, 25, 100), 55);  // r x p / t + start
    EXPECT_EQ(m.DragPosition(30, -80, 100), 0);
    EXPECT_EQ(m.DragPosition(30, 500, 100), 90);
    EXPECT_EQ(m.DragPosition(30, 25, 0), 30);  // no track: stays
}
}  // namespace
