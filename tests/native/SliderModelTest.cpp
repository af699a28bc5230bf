// The slider's model: layout, values, keys, presses, ticks and the typed value, and where its value
// box goes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SliderEditPlacement.h"
#include "SliderModel.h"

namespace {

SliderModel Slider(int minimum, int maximum, int pos, TQRect client = {0, 0, 200, 20}) {
    SliderModel s;
    s.SetRange(minimum, maximum);
    s.SetPos(pos);
    // Layout comes last, on the given client, so Track and Thumb are set before a test reads them.
    s.Layout(client);
    return s;
}

}  // namespace

// The page is a fifth of the span when the span divides by 5, else 1, and never 0: span 510 gives
// 102, span 7 gives 1, and span 0 still steps by 1.
TEST(SliderModel, AutomaticPage) {
    struct Row {
        const char* name;
        int minimum, maximum;
        // The page is 64-bit because the full int range spans 4294967295, beyond int.
        std::int64_t page;
    };
    const Row rows[] = {
        {"span 510 is a multiple of 5", -255, 255, 102},
        {"span 7 is not", 0, 7, 1},
        {"span 100", 0, 100, 20},
        {"span 0 still steps", 5, 5, 1},
        {"inverted range", 10, 0, 1},
        {"full 32-bit range: 4294967295 = 5 x 858993459", INT_MIN, INT_MAX, 858993459},
    };
    for (const Row& r : rows) {
        SliderModel s;
        s.SetRange(r.minimum, r.maximum);
        EXPECT_EQ(s.Page(), r.page) << r.name;
    }
}

TEST(SliderModel, ThumbFollowsClientHeight) {
    struct Row {
        const char* name;
        TQRect client;
        int top, bottom, width;
    };
    const Row rows[] = {
        {"20 high: c 10, inset 3", {0, 0, 200, 20}, 3, 17, 7},
        {"30 high: 20 centred", {0, 0, 200, 30}, 5, 25, 10},
        {"offset client", {10, 40, 210, 60}, 43, 57, 7},
        {"no height", {0, 0, 200, 0}, 0, 0, 0},
    };
    // Track and thumb share their top and bottom, and the thumb's width is half its height in each
    // row with a height: 14 gives 7 and 20 gives 10. The offset client gives the 20-high row moved
    // down by 40.
    for (const Row& r : rows) {
        SliderModel s = Slider(0, 100, 50, r.client);
        EXPECT_EQ(s.Thumb().top, r.top) << r.name;
        EXPECT_EQ(s.Thumb().bottom, r.bottom) << r.name;
        EXPECT_EQ(s.Thumb().Width(), r.width) << r.name;
        EXPECT_EQ(s.Track().top, r.top) << r.name;
        EXPECT_EQ(s.Track().bottom, r.bottom) << r.name;
    }
}

TEST(SliderModel, TrackMarginsAndThumbCentredOnItsValue) {
    SliderModel s = Slider(0, 100, 100, {0, 0, 200, 20});
    // A client 200 wide leaves 10 pixels at each end of the track.
    EXPECT_EQ(s.Track().left, 10);
    EXPECT_EQ(s.Track().right, 190);
    // At the maximum the thumb straddles the track's end, inside the client.
    EXPECT_EQ(s.Thumb().left, 190 - 14 / 4);
    // The thumb's left is 190 - 3; with its width of 7 it ends at 194, inside the client's 200.
    EXPECT_LE(s.Thumb().right, s.Client().right);
}

TEST(SliderModel, ValueToPixelAndBack) {
    struct Row {
        const char* name;
        int minimum, maximum;
        TQRect client;
        std::int64_t offset;
        int pixel;
    };
    const Row rows[] = {
        // Track 10 .. 190 (width 180) for a client 200 wide.
        {"start", 0, 100, {0, 0, 200, 20}, 0, 10},
        {"end", 0, 100, {0, 0, 200, 20}, 100, 190},
        {"middle", -255, 255, {0, 0, 200, 20}, 255, 100},
        // Track 0 .. 1: offset 1 of span 2 is 0.5 px, which rounds down.
        {"half rounds down", 0, 2, {0, 0, 1, 20}, 1, 0},
        // 0.6 rounds up: offset 3 of span 5 on a 1 px track.
        {"above half rounds up", 0, 5, {0, 0, 1, 20}, 3, 1},
        {"span 0 maps to the track start", 7, 7, {0, 0, 200, 20}, 0, 10},
        {"empty track maps to its start", 0, 100, {5, 0, 5, 20}, 60, 5},
    };
    // Pixel = track left + offset × track width / span, rounded to the nearest with halves going
    // down: 255 of 510 on 180 pixels is 90, so 100. Each row sits at its minimum, so the offset is
    // independent of the position.
    for (const Row& r : rows) {
        SliderModel s = Slider(r.minimum, r.maximum, r.minimum, r.client);
        EXPECT_EQ(s.ValueToPixel(r.offset), r.pixel) << r.name;
    }
    SliderModel s = Slider(-255, 255, 0);
    // A round trip may be off by half a pixel's worth of values, 510 / 180 / 2 ≈ 1.4, plus one for
    // rounding.
    for (std::int64_t v = 0; v <= 510; v += 17)
        EXPECT_NEAR(static_cast<double>(s.PixelToValue(s.ValueToPixel(v))), v, 510.0 / 180 / 2 + 1)
            << v;
    // A span of 0 or an empty track maps any pixel to offset 0.
    EXPECT_EQ(Slider(3, 3, 3).PixelToValue(150), 0);
    EXPECT_EQ(Slider(0, 100, 0, {5, 0, 5, 20}).PixelToValue(150), 0);
    // Far out of range: clamped, not undefined.
    SliderModel wide = Slider(INT_MIN, INT_MAX, 0);
    // Span() here is 4294967295, which must reach the track's right end without int overflow.
    EXPECT_EQ(wide.ValueToPixel(wide.Span()), wide.Track().right);
}

TEST(SliderModel, KeysStepByOneAndStayInRange) {
    struct Row {
        const char* name;
        int pos;
        int key;
        int code;
        int expected;
    };
    // Right and down raise the value and report 1, while left and up lower it and report 0. Paging
    // uses the automatic page 102. All moves are held to -255..255, and a key that hits a bound
    // still reports its code.
    const Row rows[] = {
        {"right at the maximum stays and still notifies", 255, SliderModel::kVkRight, 1, 255},
        {"down increases", 0, SliderModel::kVkDown, 1, 1},
        {"left decreases", 0, SliderModel::kVkLeft, 0, -1},
        {"up at the minimum stays", -255, SliderModel::kVkUp, 0, -255},
        {"page down adds the automatic page", 0, SliderModel::kVkPageDown, 3, 102},
        {"page down stops at the maximum", 200, SliderModel::kVkPageDown, 3, 255},
        {"page up takes a page off", 0, SliderModel::kVkPageUp, 2, -102},
        {"page up stops at the minimum", -200, SliderModel::kVkPageUp, 2, -255},
        {"home goes to the minimum", 17, SliderModel::kVkHome, 4, -255},
        {"end goes to the maximum", 17, SliderModel::kVkEnd, 4, 255},
        {"other keys do nothing", 10, 'A', -1, 10},
    };
    for (const Row& r : rows) {
        SliderModel s = Slider(-255, 255, r.pos);
        EXPECT_EQ(s.KeyDown(r.key), r.code) << r.name;
        EXPECT_EQ(s.Pos(), r.expected) << r.name;
    }
    // Releasing a step, page or Home key reports kSliderEndScroll; any other key reports -1.
    SliderModel s;
    EXPECT_EQ(s.KeyUp(SliderModel::kVkLeft), kSliderEndScroll);
    EXPECT_EQ(s.KeyUp(SliderModel::kVkPageDown), kSliderEndScroll);
    EXPECT_EQ(s.KeyUp(SliderModel::kVkHome), kSliderEndScroll);
    EXPECT_EQ(s.KeyUp('A'), -1);
}

TEST(SliderModel, WheelNotchesAndCtrl) {
    struct Row {
        const char* name;
        int pos;
        int delta;
        bool ctrl;
        int expected;
    };
    // Each 120 of wheel delta is one notch, worth 1, or 5 with Ctrl. A delta of 119 is no notch
    // and moves nothing but still reports, and 253 + 5 is held at 255.
    const Row rows[] = {
        {"one notch", 0, 120, false, 1},
        {"one notch with Ctrl", 0, 120, true, 5},
        {"backwards, two notches", 0, -240, false, -2},
        {"part of a notch", 0, 119, true, 0},
        {"limited at the maximum", 253, 120, true, 255},
    };
    for (const Row& r : rows) {
        SliderModel s = Slider(-255, 255, r.pos);
        EXPECT_EQ(s.Wheel(r.delta, r.ctrl), kSliderThumbPosition) << r.name;
        EXPECT_EQ(s.Pos(), r.expected) << r.name;
    }
}

TEST(SliderModel, PagePressRepeatsUntilThePressPoint) {
    // Range -255 .. 255, thumb at -255, press over 0: -153, -51, 51, then stop.
    SliderModel s = Slider(-255, 255, -255);
    // ValueToPixel takes an offset from the minimum, so 255 is the pixel of value 0.
    const int pressX = s.ValueToPixel(255);
    const int y = s.Track().top + 1;
    // The press pages once straight away, -255 + 102 = -153, and asks for a repeat timer.
    SliderPressResult press = s.Press(pressX, y);
    EXPECT_EQ(press.kind, SliderPressKind::PageIncrease);
    EXPECT_TRUE(press.startRepeatTimer);
    EXPECT_EQ(press.notifications, std::vector<int>{kSliderIncreasedByPage});
    EXPECT_EQ(s.Pos(), -153);
    EXPECT_FALSE(s.PagingReached(pressX));
    std::vector<int> positions;
    std::vector<bool> reached;
    // Each tick pages again until a step has passed the press point; -1 ends the loop, and the
    // assert stops a runaway.
    for (int code; (code = s.RepeatTick(pressX)) != -1;) {
        EXPECT_EQ(code, kSliderIncreasedByPage);
        positions.push_back(s.Pos());
        reached.push_back(s.PagingReached(pressX));
        ASSERT_LT(positions.size(), 10u);
    }
    EXPECT_EQ(positions, (std::vector<int>{-51, 51}));
    // The step that passes the press point is known as the last one.
    EXPECT_EQ(reached, (std::vector<bool>{false, true}));
}

TEST(SliderModel, PressKinds) {
    // Span 100 gives a page of 20, so a page press from 50 lands on 30 or 70.
    SliderModel s = Slider(0, 100, 50);
    s.AddTick(10, kTickMarkAbove | kTickMarkBelow, 5, "");
    const TQRect thumb = s.Thumb();
    const TQRect track = s.Track();
    const int tickX = s.ValueToPixel(10);
    struct Row {
        const char* name;
        int x, y;
        SliderPressKind kind;
        int pos;
        std::vector<int> codes;
    };
    const std::vector<Row> rows = {
        {"on the thumb",
         thumb.left + 1,
         thumb.top + 1,
         SliderPressKind::Thumb,
         50,
         {kSliderThumbTrack}},
        {"left of the thumb",
         track.left + 2,
         track.top + 1,
         SliderPressKind::PageDecrease,
         30,
         {kSliderDecreasedByPage}},
        {"right of the thumb",
         track.right - 2,
         track.top + 1,
         SliderPressKind::PageIncrease,
         70,
         {kSliderIncreasedByPage}},
        {"tick mark above the track",
         tickX + 3,
         track.top - 6,
         SliderPressKind::Tick,
         10,
         {kSliderThumbPosition, kSliderEndScroll}},
        {"tick mark below the track",
         tickX - 4,
         track.bottom + 2,
         SliderPressKind::Tick,
         10,
         {kSliderThumbPosition, kSliderEndScroll}},
        {"beside the tick square", tickX + 5, track.top - 6, SliderPressKind::Outside, 50, {}},
    };
    // Each row presses a copy of s, so no press changes the next row's start. A press just beside
    // the tick line (here +3 and -4, above or below the track) jumps to its value; 5 pixels aside
    // misses and counts as outside.
    for (const Row& r : rows) {
        SliderModel m = s;
        SliderPressResult p = m.Press(r.x, r.y);
        EXPECT_EQ(p.kind, r.kind) << r.name;
        EXPECT_EQ(m.Pos(), r.pos) << r.name;
        EXPECT_EQ(p.notifications, r.codes) << r.name;
    }
}

TEST(SliderModel, PressOnTheThumbValueBesideTheThumb) {
    // Span 2 on a 180-pixel track: value 1 covers 90 pixels, the thumb 10. A
    // press on the same value right of the thumb pages up, left of it down.
    const SliderModel s = Slider(0, 2, 1, {0, 0, 200, 30});
    const TQRect thumb = s.Thumb();
    // Both probe points lie on value 1, the thumb's own value, so the press kind must come from
    // the side of the thumb, not from the value under the pointer. The page here is 1, since span
    // 2 is no multiple of 5.
    ASSERT_EQ(s.PixelToValue(thumb.right + 1), 1);
    ASSERT_EQ(s.PixelToValue(thumb.left - 1), 1);
    SliderModel right = s;
    EXPECT_EQ(right.Press(thumb.right + 1, thumb.top + 1).kind, SliderPressKind::PageIncrease);
    EXPECT_EQ(right.Pos(), 2);
    SliderModel left = s;
    EXPECT_EQ(left.Press(thumb.left - 1, thumb.top + 1).kind, SliderPressKind::PageDecrease);
    EXPECT_EQ(left.Pos(), 0);
}

TEST(SliderModel, DragFollowsThePointerWithinTheRange) {
    SliderModel s = Slider(0, 180, 90);  // one value per pixel on a 180 px track
    s.BeginDrag();
    const int pressX = s.ValueToPixel(90);
    struct Row {
        const char* name;
        int dx;
        int pos;
    };
    const Row rows[] = {{"right", 30, 120},
                        {"left", -45, 45},
                        {"past the end", 500, 180},
                        {"past the start", -500, 0}};
    // Each row drags from the same press point, so positions are 90 + dx held to 0..180, not
    // cumulative.
    for (const Row& r : rows) {
        EXPECT_EQ(s.DragTo(pressX, pressX + r.dx), kSliderThumbTrack) << r.name;
        EXPECT_EQ(s.Pos(), r.pos) << r.name;
    }
}

TEST(SliderModel, APressEndsWithWhatItsKindReports) {
    // 0..180 on a 200 x 20 slider: the track runs 10..190, the thumb of 90
    // stands around x 100.
    const SliderModel base = Slider(0, 180, 90);
    const TQRect thumb = base.Thumb();
    const int onThumb = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    struct Case {
        const char* name;
        int x, y;
        bool drag;
        bool releasedInsideTrack;
        std::vector<int> codes;
    } cases[] = {
        {"the thumb, released", onThumb, y, false, false, {kSliderThumbPosition, kSliderEndScroll}},
        {"the thumb, dragged", onThumb, y, true, true, {kSliderThumbPosition, kSliderEndScroll}},
        {"paging, released off the track", 170, y, false, false, {kSliderEndScroll}},
        {"paging, a drag starts no thumb drag", 30, y, true, true, {kSliderEndScroll}},
        {"outside, released in the track", 100, 0, false, true, {kSliderEndScroll}},
        {"outside, released outside", 100, 0, false, false, {}},
    };
    // Every press holds the slider until Release, which also ends any drag. The thumb reports its
    // position and kSliderEndScroll whether or not it was dragged, paging reports only
    // kSliderEndScroll, and a press outside reports it only when released inside the track.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderModel m = base;
        m.Press(c.x, c.y);
        EXPECT_TRUE(m.Held());
        // BeginDrag reports kSliderThumbTrack only while the thumb is held, otherwise -1.
        if (c.drag) EXPECT_EQ(m.BeginDrag(), m.ThumbHeld() ? kSliderThumbTrack : -1);
        EXPECT_EQ(m.Release(c.releasedInsideTrack), c.codes);
        EXPECT_FALSE(m.Held());
        EXPECT_FALSE(m.Dragging());
        EXPECT_TRUE(m.Release(true).empty()) << "a second release reports nothing";
    }
    SliderModel doubled = base;
    // A third argument of true marks the hold as a double click, and on the thumb it still holds
    // the thumb.
    doubled.Press(onThumb, y, true);
    EXPECT_TRUE(doubled.HeldByDoubleClick());
    EXPECT_TRUE(doubled.ThumbHeld());
}

TEST(SliderModel, TheThumbFollowsTheValueWithoutALayout) {
    SliderModel m = Slider(0, 180, 0);
    const TQRect at0 = m.Thumb();
    // SetPos moves the thumb by the same pixels as the value, with no new Layout.
    m.SetPos(90);
    EXPECT_EQ(m.Thumb().left - at0.left, m.ValueToPixel(90) - m.ValueToPixel(0));
    m.SetRange(0, 90);  // the same position is now the end of the track
    // After the range shrinks, 90 maps to the track's end, and the thumb's left stands a quarter
    // of the track's height before it.
    EXPECT_EQ(m.Thumb().left, m.ValueToPixel(90) - (m.Track().bottom - m.Track().top) / 4);
}

TEST(SliderModel, SetPosIsNotLimitedButUserActionsAre) {
    SliderModel s = Slider(0, 100, 150);
    EXPECT_EQ(s.Pos(), 150);
    // SetPos kept 150 outside 0..100; the left step then lands on the maximum 100 rather than 149.
    s.KeyDown(SliderModel::kVkLeft);
    EXPECT_EQ(s.Pos(), 100) << "a key brings it back into the range";
    SliderModel inverted = Slider(10, 0, 5);
    // With the minimum above the maximum, a right step leaves the offset at 0.
    inverted.KeyDown(SliderModel::kVkRight);
    EXPECT_EQ(inverted.Offset(), 0);
}

TEST(SliderModel, TicksAndLabels) {
    SliderModel s = Slider(-255, 255, 0, {0, 0, 200, 40});
    EXPECT_TRUE(s.AddTick(0, kTickMarkAbove | kTickMarkBelow, 5, ""));
    // A second tick on the same value is refused; the list still holds one tick, at offset 255,
    // the value 0 measured from -255.
    EXPECT_FALSE(s.AddTick(0, kTickMarkAbove, 9, "again"));
    ASSERT_EQ(s.Ticks().size(), 1u);
    EXPECT_EQ(s.Ticks()[0].offset, 255);
    // There is one line per mark flag at the value's pixel 100: the line above runs from 2 inside
    // the track to 3 outside it, and the line below mirrors it.
    const std::vector<SliderTickLine> lines = s.TickLines(s.Ticks()[0]);
    ASSERT_EQ(lines.size(), 2u);
    const TQRect t = s.Track();
    EXPECT_EQ(lines[0].x, 100);
    EXPECT_EQ(lines[0].from, t.top + 2);
    EXPECT_EQ(lines[0].to, t.top - 3);
    EXPECT_EQ(lines[1].from, t.bottom - 3);
    EXPECT_EQ(lines[1].to, t.bottom + 2);

    SliderModel ends = Slider(0, 10, 0, {0, 0, 100, 60});
    ends.AddTick(0, kTickLabelAbove, 4, "0");
    ends.AddTick(10, kTickLabelBelow, 4, "10");
    // A 30-wide label at the track's left end would stick out of the client, so it is pushed in to
    // 0; its bottom sits the tick's length 4 above the track.
    const TQRect left = ends.TickLabelBox(ends.Ticks()[0], 30, 12, false);
    const TQRect right = ends.TickLabelBox(ends.Ticks()[1], 30, 12, true);
    EXPECT_EQ(left.left, 0) << "moved inside on the left";
    EXPECT_EQ(left.bottom, ends.Track().top - 4);
    EXPECT_EQ(right.right, 100) << "moved inside on the right";
    EXPECT_EQ(right.top, ends.Track().bottom - 3 + 4 + 2);
    const TQRect clipped =
        Slider(0, 10, 0, {0, 0, 100, 20}).TickLabelBox(ends.Ticks()[0], 30, 12, false);
    EXPECT_EQ(clipped.top, 0) << "moved down into a short client area";
}

TEST(SliderModel, AutomaticTicksAreBounded) {
    // Automatic ticks put one tick on each value, 8 for 0..7. The second call adds none, and the
    // last tick reads kTickMarkBelow with length 3.
    SliderModel s = Slider(0, 7, 0);
    s.AddAutomaticTicks(kTickMarkBelow | kTickLabelAbove);
    s.AddAutomaticTicks(kTickMarkBelow);  // a repaint adds nothing twice
    ASSERT_EQ(s.Ticks().size(), 8u);
    EXPECT_EQ(s.Ticks()[7].flags, kTickMarkBelow);
    EXPECT_EQ(s.Ticks()[7].length, 3);
    SliderModel wide = Slider(INT_MIN, INT_MAX, 0);
    // For the full int range no automatic ticks are made.
    wide.AddAutomaticTicks(kTickMarkBelow);
    EXPECT_TRUE(wide.Ticks().empty());
}

TEST(SliderModel, TypedValue) {
    struct Row {
        const char* name;
        const char* text;
        int code;
        int pos;
    };
    const Row rows[] = {
        {"in range", "12", kSliderThumbPosition, 12},
        {"out of range is refused but notified", "300", kSliderThumbPosition, 40},
        {"too many digits", "99999999999999", kSliderThumbPosition, 40},
        {"empty", "", -1, 40},
        {"negative", "-255", kSliderThumbPosition, -255},
    };
    // Text out of range or too long leaves the position at 40 but still reports
    // kSliderThumbPosition; only empty text reports -1.
    for (const Row& r : rows) {
        SliderModel s = Slider(-255, 255, 40);
        EXPECT_EQ(s.TakeTypedText(r.text), r.code) << r.name;
        EXPECT_EQ(s.Pos(), r.pos) << r.name;
    }
}

TEST(SliderEditPlacement, EachSide) {
    const TQRect slider{100, 50, 300, 80};  // 200 x 30
    struct Row {
        const char* name;
        int flags;
        TQRect box;
        TQRect rest;
    };
    const Row rows[] = {
        {"right", kSliderEditRight, {255, 58, 300, 72}, {100, 50, 250, 80}},
        {"left", kSliderEditLeft, {100, 58, 145, 72}, {150, 50, 300, 80}},
        {"above", kSliderEditAbove, {177, 50, 222, 64}, {100, 69, 300, 80}},
        {"below", 0, {177, 66, 222, 80}, {100, 50, 300, 61}},
    };
    // The 45 × 14 box is centred across the other axis (50 + (30 - 14) / 2 = 58 and 100 + (200 -
    // 45) / 2 = 177), and the rest keeps a 5-pixel gap from it: 250 to 255, 145 to 150, 64 to 69
    // and 61 to 66. Flags 0 put the box below.
    for (const Row& r : rows) {
        const SliderEditLayout l = PlaceSliderEditBox(slider, 45, 14, r.flags);
        EXPECT_EQ(l.box, r.box) << r.name;
        EXPECT_EQ(l.slider, r.rest) << r.name;
    }
    const SliderEditLayout tiny = PlaceSliderEditBox({0, 0, 20, 20}, 45, 14, kSliderEditRight);
    // A slider narrower than the box leaves a rest of width 0, not a negative one.
    EXPECT_EQ(tiny.slider.Width(), 0);
    // 30 × 6 / 4 = 45, and 14 × 13 / 8 = 22.75, which comes out as 23.
    EXPECT_EQ(DialogUnitsToPixelsX(30, 6), 45);
    EXPECT_EQ(DialogUnitsToPixelsY(14, 13), 23);
}
