// Portable models of the owner-drawn controls: slider, edit boxes and the
// shared control arithmetic, checked without windows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AutoScrollModel.h"
#include "BorderGeometry.h"
#include "ButtonFace.h"
#include "ButtonGeometry.h"
#include "CaptureCount.h"
#include "ColorScheme.h"
#include "ControlArrangement.h"
#include "ControlIdCounter.h"
#include "DragThreshold.h"
#include "EditCharacterFilter.h"
#include "EditTextRuns.h"
#include "EditTextUpdates.h"
#include "ImageLoader.h"
#include "IntegerEditModel.h"
#include "MouseRouter.h"
#include "SliderEditPlacement.h"
#include "SliderModel.h"
#include "TQImage2.h"

namespace {

// Builds a slider in the order range, position, layout, and returns it by value so each caller
// gets its own model. The default 200 x 20 client gives the track 10..190 that most expectations
// below are worked from.
SliderModel Slider(int minimum, int maximum, int pos, TQRect client = {0, 0, 200, 20}) {
    SliderModel s;
    s.SetRange(minimum, maximum);
    s.SetPos(pos);
    s.Layout(client);
    return s;
}

}  // namespace

// The rows expect the page to be the span divided by 5 when the span divides evenly: 510 / 5 =
// 102, 100 / 5 = 20, and 4294967295 / 5 = 858993459. Every other span gets 1, and so do a zero
// span and an inverted range. The page is 64-bit because the full int range has a span one short
// of 2^32, which no int holds.
TEST(SliderModel, AutomaticPage) {
    struct Row {
        const char* name;
        int minimum, maximum;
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
        // No layout is done here, so these rows show that the page depends on the range alone.
        SliderModel s;
        s.SetRange(r.minimum, r.maximum);
        EXPECT_EQ(s.Page(), r.page) << r.name;
    }
}

// The thumb and the track share one vertical band, which depends on the client height. A 20-high
// client gives 3..17, which is 14 high, and a thumb 7 wide. A 30-high client gives 5..25 and a
// thumb 10 wide, so the width is half the band's height. An offset client shifts the band by its
// own top (40 + 3 = 43). A client with no height yields an all-zero thumb.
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
    for (const Row& r : rows) {
        SliderModel s = Slider(0, 100, 50, r.client);
        EXPECT_EQ(s.Thumb().top, r.top) << r.name;
        EXPECT_EQ(s.Thumb().bottom, r.bottom) << r.name;
        EXPECT_EQ(s.Thumb().Width(), r.width) << r.name;
        EXPECT_EQ(s.Track().top, r.top) << r.name;
        EXPECT_EQ(s.Track().bottom, r.bottom) << r.name;
    }
}

// Each side of a 200-wide client loses 10 pixels to the margin. The band is 14 high, so the thumb
// is 7 wide and sits 14 / 4 = 3 pixels left of the value's pixel. At the maximum that gives left
// 187 and right 194, which is still inside 200.
TEST(SliderModel, TrackMarginsAndThumbCentredOnItsValue) {
    SliderModel s = Slider(0, 100, 100, {0, 0, 200, 20});
    EXPECT_EQ(s.Track().left, 10);
    EXPECT_EQ(s.Track().right, 190);
    // At the maximum the thumb straddles the track's end, inside the client.
    EXPECT_EQ(s.Thumb().left, 190 - 14 / 4);
    EXPECT_LE(s.Thumb().right, s.Client().right);
}

// Offsets are counted from the minimum. The pixel is the track's left plus offset × track width /
// span, rounded, with an exact half rounding down: 255 of 510 on 10..190 gives 10 + 90 = 100. A
// zero span or an empty track puts every offset at the track's start.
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
    for (const Row& r : rows) {
        // Each row starts the slider at its minimum, since ValueToPixel works on an offset and
        // does not read the position.
        SliderModel s = Slider(r.minimum, r.maximum, r.minimum, r.client);
        EXPECT_EQ(s.ValueToPixel(r.offset), r.pixel) << r.name;
    }
    // Here the round trip from offset to pixel and back is checked every 17 values. The allowed
    // error is half a pixel's worth of values (510 / 180 / 2 ≈ 1.4) plus one for rounding.
    SliderModel s = Slider(-255, 255, 0);
    for (std::int64_t v = 0; v <= 510; v += 17)
        EXPECT_NEAR(static_cast<double>(s.PixelToValue(s.ValueToPixel(v))), v, 510.0 / 180 / 2 + 1)
            << v;
    // A zero span and an empty track both map any pixel, even one far off the track, to offset 0
    // and never divide by zero.
    EXPECT_EQ(Slider(3, 3, 3).PixelToValue(150), 0);
    EXPECT_EQ(Slider(0, 100, 0, {5, 0, 5, 20}).PixelToValue(150), 0);
    // Far out of range: clamped, not undefined.
    SliderModel wide = Slider(INT_MIN, INT_MAX, 0);
    EXPECT_EQ(wide.ValueToPixel(wide.Span()), wide.Track().right);
}

// Each key returns a code that is compared literally, and -1 means the key is not handled. Arrows
// move by one, pages by the automatic page (102 for the span 510 used here), and Home and End jump
// to the range's ends. A key at an end still returns its code, even though nothing moves.
TEST(SliderModel, KeysStepByOneAndStayInRange) {
    struct Row {
        const char* name;
        int pos;
        int key;
        int code;
        int expected;
    };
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
        // Each row builds a fresh slider, so every key press starts from that row's position.
        SliderModel s = Slider(-255, 255, r.pos);
        EXPECT_EQ(s.KeyDown(r.key), r.code) << r.name;
        EXPECT_EQ(s.Pos(), r.expected) << r.name;
    }
    // KeyUp needs no range. Arrows, paging keys and Home all report the end of scrolling, and keys
    // it does not handle give -1.
    SliderModel s;
    EXPECT_EQ(s.KeyUp(SliderModel::kVkLeft), kSliderEndScroll);
    EXPECT_EQ(s.KeyUp(SliderModel::kVkPageDown), kSliderEndScroll);
    EXPECT_EQ(s.KeyUp(SliderModel::kVkHome), kSliderEndScroll);
    EXPECT_EQ(s.KeyUp('A'), -1);
}

// One wheel notch is a delta of 120 and moves one value, and Ctrl moves 5 per notch. A part of a
// notch (119) moves nothing, and the result is limited to the range (253 + 5 is held at 255).
// Every call reports the thumb-position code, even when nothing moved.
TEST(SliderModel, WheelNotchesAndCtrl) {
    struct Row {
        const char* name;
        int pos;
        int delta;
        bool ctrl;
        int expected;
    };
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

// The press is made at the pixel of value 0 with the page at 102. The first step runs at the press
// itself (-255 + 102 = -153). Each repeat tick then adds another page (-51, then 51), and the tick
// that would pass the pressed value (153) returns -1 instead.
TEST(SliderModel, PagePressRepeatsUntilThePressPoint) {
    // Range -255 .. 255, thumb at -255, press over 0: -153, -51, 51, then stop.
    SliderModel s = Slider(-255, 255, -255);
    // An offset of 255 from the minimum -255 is value 0.
    const int pressX = s.ValueToPixel(255);
    const int y = s.Track().top + 1;
    SliderPressResult press = s.Press(pressX, y);
    EXPECT_EQ(press.kind, SliderPressKind::PageIncrease);
    EXPECT_TRUE(press.startRepeatTimer);
    EXPECT_EQ(press.notifications, std::vector<int>{kSliderIncreasedByPage});
    EXPECT_EQ(s.Pos(), -153);
    std::vector<int> positions;
    // The size limit stops the loop from running forever if RepeatTick never returns -1.
    for (int code; (code = s.RepeatTick(pressX)) != -1;) {
        EXPECT_EQ(code, kSliderIncreasedByPage);
        positions.push_back(s.Pos());
        ASSERT_LT(positions.size(), 10u);
    }
    EXPECT_EQ(positions, (std::vector<int>{-51, 51}));
}

// A tick at value 10 with marks of length 5 above and below makes the tick areas that can be
// pressed. The page for span 100 is 20, so paging moves 50 to 30 or to 70.
TEST(SliderModel, PressKinds) {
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
    // The tick's press area reaches at least from 4 pixels left of the tick to 3 pixels right of
    // it, and 5 pixels right is outside. A press on a tick jumps to the tick's value and reports
    // the position, then the end of scrolling, at once.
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
    for (const Row& r : rows) {
        // Each row presses a copy of the configured slider, so every press starts at 50 and finds
        // the same tick.
        SliderModel m = s;
        SliderPressResult p = m.Press(r.x, r.y);
        EXPECT_EQ(p.kind, r.kind) << r.name;
        EXPECT_EQ(m.Pos(), r.pos) << r.name;
        EXPECT_EQ(p.notifications, r.codes) << r.name;
    }
}

// The direction of a page press comes from the side of the thumb that was pressed, not from the
// value under the pointer. The span 2 is not a multiple of 5, so the page is 1, and pressing on
// either side of the thumb moves one value that way.
TEST(SliderModel, PressOnTheThumbValueBesideTheThumb) {
    // Span 2 on a 180-pixel track: value 1 covers 90 pixels, the thumb 10. A
    // press on the same value right of the thumb pages up, left of it down.
    const SliderModel s = Slider(0, 2, 1, {0, 0, 200, 30});
    const TQRect thumb = s.Thumb();
    // These checks make sure both press points really map to the thumb's own value before the
    // presses are tested.
    ASSERT_EQ(s.PixelToValue(thumb.right + 1), 1);
    ASSERT_EQ(s.PixelToValue(thumb.left - 1), 1);
    SliderModel right = s;
    EXPECT_EQ(right.Press(thumb.right + 1, thumb.top + 1).kind, SliderPressKind::PageIncrease);
    EXPECT_EQ(right.Pos(), 2);
    SliderModel left = s;
    EXPECT_EQ(left.Press(thumb.left - 1, thumb.top + 1).kind, SliderPressKind::PageDecrease);
    EXPECT_EQ(left.Pos(), 0);
}

// DragTo measures from the press point, not from the last position. So each row's movement is
// counted from the value 90 that the drag started at: 90 + 30 = 120 and 90 − 45 = 45. The result
// is limited to 0..180.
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
    for (const Row& r : rows) {
        EXPECT_EQ(s.DragTo(pressX, pressX + r.dx), kSliderThumbTrack) << r.name;
        EXPECT_EQ(s.Pos(), r.pos) << r.name;
    }
}

// After a press, Release reports codes according to what was pressed. The thumb always ends with
// position and end of scrolling. Paging ends with end of scrolling alone. A press outside the
// thumb and the track reports end of scrolling only when released over the track. The y of 0 lies
// above the 3..17 band.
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
    for (const Case& c : cases) {
        // Each case presses a fresh copy of the same slider, so no press state carries over from
        // one case to the next.
        SCOPED_TRACE(c.name);
        SliderModel m = base;
        m.Press(c.x, c.y);
        EXPECT_TRUE(m.Held());
        // BeginDrag reports thumb tracking only while the thumb is held; with any other press kind
        // it returns -1 and starts no drag.
        if (c.drag) EXPECT_EQ(m.BeginDrag(), m.ThumbHeld() ? kSliderThumbTrack : -1);
        EXPECT_EQ(m.Release(c.releasedInsideTrack), c.codes);
        EXPECT_FALSE(m.Held());
        EXPECT_FALSE(m.Dragging());
        // Release clears the press state, so a repeated release returns no codes at all.
        EXPECT_TRUE(m.Release(true).empty()) << "a second release reports nothing";
    }
    // The third argument to Press marks the press as a double click, and the thumb still counts as
    // held.
    SliderModel doubled = base;
    doubled.Press(onThumb, y, true);
    EXPECT_TRUE(doubled.HeldByDoubleClick());
    EXPECT_TRUE(doubled.ThumbHeld());
}

// SetPos and SetRange update the thumb without calling Layout again. After the range shrinks to
// 0..90, the position 90 is at the track's end, and the thumb sits a quarter of the band's height
// left of that end's pixel.
TEST(SliderModel, TheThumbFollowsTheValueWithoutALayout) {
    SliderModel m = Slider(0, 180, 0);
    const TQRect at0 = m.Thumb();
    m.SetPos(90);
    EXPECT_EQ(m.Thumb().left - at0.left, m.ValueToPixel(90) - m.ValueToPixel(0));
    m.SetRange(0, 90);  // the same position is now the end of the track
    EXPECT_EQ(m.Thumb().left, m.ValueToPixel(90) - (m.Track().bottom - m.Track().top) / 4);
}

// SetPos stores 150 outside 0..100 as it is. A key moves from there (150 − 1) and then limits the
// result to the range, giving 100. With the inverted range 10..0, a key leaves the offset at 0.
TEST(SliderModel, SetPosIsNotLimitedButUserActionsAre) {
    SliderModel s = Slider(0, 100, 150);
    EXPECT_EQ(s.Pos(), 150);
    s.KeyDown(SliderModel::kVkLeft);
    EXPECT_EQ(s.Pos(), 100) << "a key brings it back into the range";
    SliderModel inverted = Slider(10, 0, 5);
    inverted.KeyDown(SliderModel::kVkRight);
    EXPECT_EQ(inverted.Offset(), 0);
}

// The client here is 40 high. AddTick refuses a second tick at a value that already has one and
// keeps the first. The tick's offset counts from the minimum: 0 − (−255) = 255, and that maps to x
// 100. Each mark line runs 2 pixels into the band and 3 pixels out of it, 5 pixels in all.
TEST(SliderModel, TicksAndLabels) {
    SliderModel s = Slider(-255, 255, 0, {0, 0, 200, 40});
    EXPECT_TRUE(s.AddTick(0, kTickMarkAbove | kTickMarkBelow, 5, ""));
    EXPECT_FALSE(s.AddTick(0, kTickMarkAbove, 9, "again"));
    ASSERT_EQ(s.Ticks().size(), 1u);
    EXPECT_EQ(s.Ticks()[0].offset, 255);
    const std::vector<SliderTickLine> lines = s.TickLines(s.Ticks()[0]);
    ASSERT_EQ(lines.size(), 2u);
    const TQRect t = s.Track();
    EXPECT_EQ(lines[0].x, 100);
    EXPECT_EQ(lines[0].from, t.top + 2);
    EXPECT_EQ(lines[0].to, t.top - 3);
    EXPECT_EQ(lines[1].from, t.bottom - 3);
    EXPECT_EQ(lines[1].to, t.bottom + 2);

    // A label box, 30 wide and 12 high, that would stick out past the client's left or right edge
    // is moved back inside it. A label above ends the tick length of 4 above the band. A label
    // below starts 2 pixels past the end of the mark, which is the band's bottom − 3 + 4.
    SliderModel ends = Slider(0, 10, 0, {0, 0, 100, 60});
    ends.AddTick(0, kTickLabelAbove, 4, "0");
    ends.AddTick(10, kTickLabelBelow, 4, "10");
    const TQRect left = ends.TickLabelBox(ends.Ticks()[0], 30, 12, false);
    const TQRect right = ends.TickLabelBox(ends.Ticks()[1], 30, 12, true);
    EXPECT_EQ(left.left, 0) << "moved inside on the left";
    EXPECT_EQ(left.bottom, ends.Track().top - 4);
    EXPECT_EQ(right.right, 100) << "moved inside on the right";
    EXPECT_EQ(right.top, ends.Track().bottom - 3 + 4 + 2);
    // In a client only 20 high there is no room above the band, so the label box is moved down
    // until its top is 0.
    const TQRect clipped =
        Slider(0, 10, 0, {0, 0, 100, 20}).TickLabelBox(ends.Ticks()[0], 30, 12, false);
    EXPECT_EQ(clipped.top, 0) << "moved down into a short client area";
}

// A span of 7 gives one tick per value, 8 in all, and calling the function again adds no
// duplicates. The tick at the maximum is expected to keep only the mark-below flag and a length of
// 3. For the full int range no automatic ticks are added.
TEST(SliderModel, AutomaticTicksAreBounded) {
    SliderModel s = Slider(0, 7, 0);
    s.AddAutomaticTicks(kTickMarkBelow | kTickLabelAbove);
    s.AddAutomaticTicks(kTickMarkBelow);  // a repaint adds nothing twice
    ASSERT_EQ(s.Ticks().size(), 8u);
    EXPECT_EQ(s.Ticks()[7].flags, kTickMarkBelow);
    EXPECT_EQ(s.Ticks()[7].length, 3);
    SliderModel wide = Slider(INT_MIN, INT_MAX, 0);
    wide.AddAutomaticTicks(kTickMarkBelow);
    EXPECT_TRUE(wide.Ticks().empty());
}

// Typed text inside the range sets the position. Text that is out of range or has too many digits
// is refused, but still reports the thumb-position code. Empty text returns -1 and leaves the
// position unchanged.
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
    for (const Row& r : rows) {
        SliderModel s = Slider(-255, 255, 40);
        EXPECT_EQ(s.TakeTypedText(r.text), r.code) << r.name;
        EXPECT_EQ(s.Pos(), r.pos) << r.name;
    }
}

// For a 45 x 14 box, the box is centred across the slider on the side it is placed, and the rest
// of the slider keeps a 5-pixel gap from it. On the right, the box top is 50 + (30 − 14) / 2 = 58
// and the slider ends at 255 − 5 = 250. Above, the box left is 100 + (200 − 45) / 2 = 177 and the
// slider starts at 64 + 5 = 69. Flags of 0 place the box below.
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
    for (const Row& r : rows) {
        const SliderEditLayout l = PlaceSliderEditBox(slider, 45, 14, r.flags);
        EXPECT_EQ(l.box, r.box) << r.name;
        EXPECT_EQ(l.slider, r.rest) << r.name;
    }
    // A slider narrower than its box keeps a width of 0, never a negative one.
    const SliderEditLayout tiny = PlaceSliderEditBox({0, 0, 20, 20}, 45, 14, kSliderEditRight);
    EXPECT_EQ(tiny.slider.Width(), 0);
    // 45 = 30 × 6 / 4, and 23 is 14 × 13 / 8 = 22.75 rounded to the nearest pixel.
    EXPECT_EQ(DialogUnitsToPixelsX(30, 6), 45);
    EXPECT_EQ(DialogUnitsToPixelsY(14, 13), 23);
}

// Passes decides whether a typed character is let through, and Keeps decides whether a pasted one
// stays. Backspace, codes above 255 and the Ctrl letters shown here pass when typed but are
// dropped from a paste. Tab, Enter, Escape, 127 and NUL are refused both ways, even when every
// code is allowed.
TEST(EditCharacterFilter, TypedAndPastedCharacters) {
    struct Row {
        const char* name;
        unsigned classes;
        unsigned code;
        bool typed, pasted;
    };
    const Row rows[] = {
        {"an allowed digit", kEditDigits, '7', true, true},
        {"a letter in a digit box", kEditDigits, 'a', false, false},
        {"a minus sign in a digit box", kEditDigits, '-', false, false},
        {"backspace always types", kEditDigits, 8, true, false},
        {"beyond 255 always types", kEditDigits, 0x3B1, true, false},
        {"Ctrl+Z undoes in a digit box", kEditDigits, 26, true, false},
        {"Ctrl+V pastes in a digit box", kEditDigits, 22, true, false},
        {"Ctrl+C and Ctrl+X", kEditDigits, 3, true, false},
        {"Ctrl+X", kEditDigits, 24, true, false},
        {"Ctrl+A", kEditDigits, 1, true, false},
        {"the table is cleared first", kEditLowerCase | kEditUpperCase, '7', false, false},
        {"lower case", kEditLowerCase | kEditUpperCase, 'z', true, true},
        {"upper case", kEditLowerCase | kEditUpperCase, 'A', true, true},
        {"every code", kEditEveryCode, 255, true, true},
        {"Tab is no text even with every code", kEditEveryCode, '\t', false, false},
        {"Enter is no text", kEditEveryCode, '\r', false, false},
        {"Escape is no text", kEditEveryCode, 27, false, false},
        {"Ctrl+Backspace's 127 is no text", kEditEveryCode, 127, false, false},
        {"a NUL is no text", kEditEveryCode, 0, false, false},
    };
    for (const Row& r : rows) {
        // The filter first allows digits and then sets the row's classes. The row "the table is
        // cleared first" shows that the second call replaces the first, so '7' is refused once
        // only letters are allowed.
        EditCharacterFilter filter;
        filter.SetAllowedClasses(kEditDigits);
        filter.SetAllowedClasses(r.classes);
        EXPECT_EQ(filter.Passes(r.code), r.typed) << r.name;
        EXPECT_EQ(filter.Keeps(r.code), r.pasted) << r.name;
    }
}

// Leading signs and zeros are accepted, and digits stop at the first character that is not a digit
// ("12ab" gives 12). Text with no digits gives nullopt. Values beyond the int range saturate at
// INT_MAX or INT_MIN rather than wrapping.
TEST(IntegerEditModel, Parse) {
    struct Row {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Row rows[] = {
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"0", 0},
        {"150", 150},
        {"-42", -42},
        {"+7", 7},
        {"12ab", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseEditInteger(r.text), r.value) << '"' << r.text << '"';
}

TEST(IntegerEditModel, RangeValueAndValidate) {
    // These expectations show a default range of 0..100. SetValue returns the value it stored
    // after limiting it. Validate returns the limited value when the text is out of range, and
    // nullopt when the text is already inside the range.
    IntegerEditModel m;
    EXPECT_EQ(m.SetValue(150), 100);
    EXPECT_EQ(m.Validate("150"), std::optional<std::int32_t>(100));
    EXPECT_EQ(m.Validate("-3"), std::optional<std::int32_t>(0));
    EXPECT_EQ(m.Validate("55"), std::nullopt);
    EXPECT_EQ(m.Validate("99999999999"), std::optional<std::int32_t>(100));
    // Empty text falls back to the stored value (100, after the limited SetValue above).
    EXPECT_EQ(m.GetValue(""), 100) << "empty text reads the stored value";
    m.SetValue(60);
    // A narrower range moves the stored 60 to 50. A range given backwards is put in order, so (20,
    // −20) becomes −20..20 and the stored 50 becomes 20.
    m.SetRange(0, 50);
    EXPECT_EQ(m.StoredValue(), 50) << "a new range moves the value to the nearer bound";
    m.SetRange(20, -20);
    EXPECT_EQ(m.Minimum(), -20);
    EXPECT_EQ(m.Maximum(), 20);
    EXPECT_EQ(m.StoredValue(), 20);
}

// Only a spin range with a negative minimum lets the filter accept '-'. A plain SetRange with the
// same bounds does not, and a later spin range starting at 0 takes it away again.
TEST(IntegerEditModel, MinusSignOnlyWithANegativeSpinRange) {
    IntegerEditModel m;
    m.SetRange(-10, 10);
    EXPECT_FALSE(m.Filter().Passes('-'));
    m.SetRangeWithSpin(-10, 10, false);
    EXPECT_TRUE(m.Filter().Passes('-'));
    m.SetRangeWithSpin(0, 10, false);
    EXPECT_FALSE(m.Filter().Passes('-'));
}

// With wrapping, a step past one end comes back in at the other end. Without it the value stays at
// the end. On the full int range, INT_MAX + 1 wraps to INT_MIN, or stays at INT_MAX without
// wrapping, with no signed overflow either way. Text below the range with a step of 0 comes back
// as the minimum.
TEST(IntegerEditModel, SpinSteps) {
    struct Row {
        const char* name;
        int minimum, maximum;
        bool wrap;
        const char* text;
        int step;
        int value;
    };
    const Row rows[] = {
        {"+1 at the top wraps", 0, 100, true, "100", 1, 0},
        {"+1 at the top stays without wrap", 0, 100, false, "100", 1, 100},
        {"-1 at the bottom wraps", 0, 100, true, "0", -1, 100},
        {"negative range wraps", -5, 5, true, "-5", -1, 5},
        {"far below wraps into range", 0, 9, true, "-1000", 0, 0},
        {"full 32-bit range wraps without overflow", INT_MIN, INT_MAX, true, "2147483647", 1,
         INT_MIN},
        {"full range, no wrap, saturates", INT_MIN, INT_MAX, false, "2147483647", 1, INT_MAX},
        {"empty text steps from the stored value", 0, 100, false, "", 3, 3},
    };
    for (const Row& r : rows) {
        IntegerEditModel m;
        m.SetRangeWithSpin(r.minimum, r.maximum, r.wrap);
        // The stored value starts at 0 when the range includes zero and at the minimum otherwise.
        // That start matters only to the empty-text row, which steps 0 + 3.
        m.SetValue(r.minimum < 0 && r.maximum > 0 ? 0 : r.minimum);
        EXPECT_EQ(m.Step(r.text, r.step), r.value) << r.name;
    }
}

// The runs split the text at the selection's ends and cover every character once, so their lengths
// add up to the text length. Selection ends are put in order and limited to the text: (20, 7) on
// 10 characters becomes 7..10. Without focus, or with an empty selection, there is one run. Empty
// text gives no runs.
TEST(EditTextRuns, Split) {
    struct Row {
        const char* name;
        std::size_t length, a, b;
        bool focused;
        std::vector<std::size_t> starts;
    };
    const Row rows[] = {
        {"middle selection", 10, 3, 6, true, {0, 3, 6}},
        {"selection at the start", 10, 0, 4, true, {0, 4}},
        {"selection to the end", 10, 4, 10, true, {0, 4}},
        {"reversed and past the end", 10, 20, 7, true, {0, 7}},
        {"no focus", 10, 3, 6, false, {0}},
        {"empty selection", 10, 5, 5, true, {0}},
        {"empty text", 0, 0, 3, true, {}},
    };
    for (const Row& r : rows) {
        std::vector<std::size_t> starts;
        std::size_t total = 0;
        for (const EditTextRun& run : SplitEditTextRuns(r.length, r.a, r.b, r.focused)) {
            starts.push_back(run.start);
            total += run.length;
        }
        EXPECT_EQ(starts, r.starts) << r.name;
        EXPECT_EQ(total, r.length) << r.name;
    }
    // Only the run inside the selection is marked as selected.
    const auto runs = SplitEditTextRuns(10, 3, 6, true);
    EXPECT_TRUE(runs[1].selected);
    EXPECT_FALSE(runs[0].selected);
}

// Defer calls nest. SetValueText returns nullopt while any deferral is open and keeps only the
// latest text. The Resume that closes the last deferral returns that text ("13"). A Resume with
// nothing open does nothing. Outside a deferral, SetValueText returns its text at once. A deferral
// during which nothing was set gives nullopt, and the shown text stays as it is.
TEST(EditTextUpdates, DeferredTextShowsAtTheLastResume) {
    EditTextUpdates u;
    u.Defer();
    u.Defer();
    EXPECT_EQ(u.SetValueText("12"), std::nullopt);
    EXPECT_EQ(u.SetValueText("13"), std::nullopt);
    EXPECT_EQ(u.Resume(), std::nullopt);
    EXPECT_EQ(u.Resume(), std::optional<std::string>("13"));
    EXPECT_EQ(u.Resume(), std::nullopt) << "unbalanced";
    EXPECT_EQ(u.SetValueText("14"), std::optional<std::string>("14"));
    u.Defer();
    EXPECT_EQ(u.Resume(), std::nullopt) << "nothing set: the text stays";
    // Compare returns true for text that differs from the value's text and marks the box as
    // modified. The next SetValueText clears that mark.
    EXPECT_TRUE(u.Compare("14", "15"));
    EXPECT_TRUE(u.Modified());
    u.SetValueText("15");
    EXPECT_FALSE(u.Modified());
}

// The threshold is 4 across and 3 down from (10, 10). Only movement strictly past it counts: 4
// across does not, 5 does, and upwards 3 does not but 4 does. The row with INT_MIN and INT_MAX
// expects a drag, so a distance too large for an int must still compare as past the threshold.
TEST(ControlBase, DragThreshold) {
    struct Row {
        const char* name;
        int x, y;
        bool drag;
    };
    const Row rows[] = {
        {"still", 10, 10, false},
        {"exactly the width", 14, 10, false},
        {"past the width", 15, 10, true},
        {"past the height, upwards", 10, 6, true},
        {"exactly the height, upwards", 10, 7, false},
        {"far ends", INT_MIN, INT_MAX, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ExceedsDragThreshold(10, 10, r.x, r.y, 4, 3), r.drag) << r.name;
}

// Next returns the current id and then counts up; Peek shows the next id without using it. After
// 555, 556 and three more ids, Peek gives 560.
TEST(ControlBase, IdsAndCapture) {
    ControlIdCounter ids;
    EXPECT_EQ(ids.Next(), 555);
    EXPECT_EQ(ids.Next(), 556);
    for (int i = 0; i < 3; ++i) ids.Next();
    EXPECT_EQ(ids.Peek(), 560);

    // Acquire returns true only when the count goes from 0 to 1, and Release only when it comes
    // back to 0. A release with nothing held pushes the count below zero. The next Acquire starts
    // again from there and returns true, and Lost clears the count the same way.
    CaptureCount c;
    EXPECT_TRUE(c.Acquire());
    EXPECT_FALSE(c.Acquire());
    EXPECT_FALSE(c.Release());
    EXPECT_TRUE(c.Release());
    EXPECT_FALSE(c.Release()) << "unbalanced release";
    EXPECT_TRUE(c.Acquire()) << "a negative count is reset";
    c.Lost();
    EXPECT_TRUE(c.Acquire());
}

// An id counter started at INT_MAX hands that value out and then restarts at 555 instead of
// overflowing.
TEST(ControlBase, IdCounterRestartsInsteadOfOverflowing) {
    ControlIdCounter ids(INT_MAX);
    EXPECT_EQ(ids.Next(), INT_MAX);
    EXPECT_EQ(ids.Next(), 555);
}

namespace {

// The operations of a list of actions, hover left out, as a compact string:
// P press, C click, D double-click, S drag start, M drag, E drag end,
// X drag cancel, c capture, r release capture, a/s auto-scroll start/stop.
std::string Ops(const std::vector<MouseAction>& actions) {
    std::string s;
    for (const MouseAction& a : actions) {
        switch (a.op) {
            case MouseOp::Hover: break;
            case MouseOp::Press: s += 'P'; break;
            case MouseOp::Click: s += 'C'; break;
            case MouseOp::DoubleClick: s += 'D'; break;
            case MouseOp::DragStart: s += 'S'; break;
            case MouseOp::Drag: s += 'M'; break;
            case MouseOp::DragEnd: s += 'E'; break;
            case MouseOp::DragCancel: s += 'X'; break;
            case MouseOp::CaptureMouse: s += 'c'; break;
            case MouseOp::ReleaseMouse: s += 'r'; break;
            case MouseOp::StartAutoScroll: s += 'a'; break;
            case MouseOp::StopAutoScroll: s += 's'; break;
        }
    }
    return s;
}

}  // namespace

// The last two arguments to Move are the drag threshold's width and height (4 and 3).
TEST(MouseRouter, Sequences) {
    const auto L = MouseButton::Left;
    const auto R = MouseButton::Right;
    {
        SCOPED_TRACE("press and release within the threshold: one press, one click");
        MouseRouter m;
        EXPECT_EQ(Ops(m.Press(L, 10, 10)), "cP");
        // A move of (4, 3) is not strictly past the threshold, so the press stays a click and the
        // release adds a capture release and a click.
        EXPECT_EQ(Ops(m.Move(14, 13, 4, 3)), "");
        EXPECT_EQ(Ops(m.Release(L, 14, 13)), "rC");
        EXPECT_EQ(m.Active(), MouseButton::None);
    }
    {
        SCOPED_TRACE("drag, with a right press and release ignored on the way");
        MouseRouter m;
        m.Press(L, 10, 10);
        // Moving past the threshold starts a drag at the press point, starts auto-scroll, then
        // reports the first drag move. While the left button drives the drag, the right button's
        // press and release are ignored. The drag's release frees capture, stops auto-scroll and
        // ends the drag.
        const std::vector<MouseAction> start = m.Move(15, 10, 4, 3);
        EXPECT_EQ(Ops(start), "SaM");
        EXPECT_EQ(start[1].x, 10) << "drag start at the anchor";
        EXPECT_EQ(Ops(m.Press(R, 20, 20)), "");
        EXPECT_EQ(Ops(m.Release(R, 20, 20)), "");
        EXPECT_EQ(Ops(m.Move(30, 10, 4, 3)), "M");
        EXPECT_EQ(Ops(m.Release(L, 30, 10)), "rsE");
    }
    {
        SCOPED_TRACE("Escape cancels a drag, and a press that has not dragged yet");
        MouseRouter m;
        EXPECT_EQ(Ops(m.Cancel()), "") << "nothing pressed: nothing to cancel";
        m.Press(L, 10, 10);
        m.Move(10, 20, 4, 3);
        // A cancel during a drag stops auto-scroll, cancels and frees capture. A cancel of a press
        // that has not dragged only cancels and frees capture, with no click. After a cancel, the
        // button's release reports nothing.
        EXPECT_EQ(Ops(m.Cancel()), "sXr");
        EXPECT_EQ(Ops(m.Release(L, 10, 20)), "") << "the release after a cancel is ignored";
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "cP");
        EXPECT_EQ(Ops(m.Cancel()), "Xr") << "a held press ends without a click";
        EXPECT_EQ(Ops(m.Release(L, 0, 0)), "");
    }
    {
        SCOPED_TRACE("capture lost during a drag, then a new press captures again");
        MouseRouter m;
        m.Press(R, 10, 10);
        m.Move(30, 10, 4, 3);
        // When capture is lost during a drag, the drag is stopped and cancelled, but there is no
        // capture release, because capture is already gone. A new press can then capture again.
        EXPECT_EQ(Ops(m.CaptureLost()), "ssX");
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "cP");
    }
    {
        SCOPED_TRACE("capture lost without a drag cancels the press and frees the button");
        MouseRouter m;
        m.Press(L, 10, 10);
        EXPECT_EQ(Ops(m.CaptureLost()), "sX");
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "cP");
    }
    {
        SCOPED_TRACE("the window going ends the press with no operation");
        MouseRouter m;
        m.Press(L, 10, 10);
        m.Move(30, 10, 4, 3);
        // Abandon stops auto-scroll and frees capture, with no click, drag end or cancel. It
        // clears the active button, so a second call reports nothing.
        EXPECT_EQ(Ops(m.Abandon()), "sr");
        EXPECT_EQ(m.Active(), MouseButton::None);
        EXPECT_EQ(Ops(m.Abandon()), "");
    }
    {
        SCOPED_TRACE("double-click changes no state");
        MouseRouter m;
        EXPECT_EQ(Ops(m.DoubleClick(L, 1, 1)), "D");
        EXPECT_EQ(m.Active(), MouseButton::None);
    }
    {
        SCOPED_TRACE("nested capture: the drag's release keeps a drop-down's capture");
        // With capture already held from outside, the press does not capture again and the release
        // does not free it. The count is therefore still 1 afterwards, and the outer Release
        // brings it to 0.
        MouseRouter m;
        EXPECT_TRUE(m.Capture().Acquire());
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "P");
        EXPECT_EQ(Ops(m.Release(L, 0, 0)), "C");
        EXPECT_TRUE(m.Capture().Release());
    }
}

// Each step places the next rectangle from the one before it. With a 22 x 22 size and fy = −1, the
// first rectangle keeps its top-left (157, 140) and the second goes directly above it, at top 140
// − 22 = 118. Rows of 24 go 48 pixels left (200 − 48 = 152) or right (200 + 48 = 248). The empty
// input rectangles show that only the first input's position is used here.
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
    // With width −1, the second rectangle keeps its own 10 x 20 size, and its place is worked out
    // from the first rectangle and the fractions. An empty list gives an empty result.
    EXPECT_EQ(ArrangeControlRects(own, {-1, 0, 1, 0, -0.5, 0.0})[1], (TQRect{-2, 0, 8, 20}));
    EXPECT_TRUE(ArrangeControlRects({}, {}).empty());
}

// Sunken and raised borders give two frames and flat gives one. An unknown style, a rectangle
// thinner than 4 either way, or an inverted rectangle gives none; 4 x 4 is the smallest that gets
// two frames. Every frame, and every edge of every frame, must be non-empty.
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
            for (const TQRect& e : FrameEdges(f.rect)) EXPECT_FALSE(e.IsEmpty()) << r.name;
        }
    }
    // In a sunken border the outer frame has shadow at its top left, and the inner frame is inset
    // by one pixel with light at its bottom right.
    const auto sunken = BorderFrames(kBorderSunken, {0, 0, 10, 10});
    EXPECT_EQ(sunken[0].topLeft, BorderColor::Shadow);
    EXPECT_EQ(sunken[1].bottomRight, BorderColor::Light);
    EXPECT_EQ(sunken[1].rect, (TQRect{1, 1, 9, 9}));
}

TEST(BorderGeometry, FrameEdgesCoverTheRingOnce) {
    for (const TQRect& f :
         {TQRect{0, 0, 5, 4}, TQRect{2, 3, 3, 9}, TQRect{0, 0, 2, 2}, TQRect{0, 0, 1, 1}}) {
        // A 12 x 12 grid is enough because every rectangle checked lies within 0..9. Each cell
        // counts how many edge rectangles cover it. Cells on the rectangle's outermost ring must
        // be covered exactly once and every other cell not at all, which also holds for the 1 x 1
        // and 2 x 2 cases.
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

TEST(BorderGeometry, BandsAround) {
    // The bands come in the order top, bottom, left, right. The top and bottom bands take the full
    // width, and the side bands take only the inner rectangle's rows (3..8), so no pixel is
    // covered twice. An inner rectangle equal to the outer one leaves no band, and one that misses
    // the outer rectangle leaves the whole outer rectangle as one band.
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

TEST(BorderGeometry, ArrowLines) {
    // A down arrow of size 4 at (10, 10) has 4 lines, each one pixel high, growing by 2 pixels a
    // line (1, 3, 5, 7). The tip is at y 10 + 4 / 2 = 12, and the widest line spans 7..14 at y 9.
    // A right arrow of size 3 is built the same way in columns, with its tip at x 0 + 3 / 2 = 1.
    const std::vector<TQRect> down = ArrowLines(kArrowDown, 10, 10, 4);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[0], (TQRect{10, 12, 11, 13})) << "tip size / 2 below the centre";
    EXPECT_EQ(down[3], (TQRect{7, 9, 14, 10}));
    const std::vector<TQRect> right = ArrowLines(kArrowRight, 0, 0, 3);
    EXPECT_EQ(right[0], (TQRect{1, 0, 2, 1}));
    EXPECT_EQ(right[2], (TQRect{-1, -2, 0, 3}));
    // An unknown direction is drawn as a left arrow, and a size of 0 draws nothing.
    EXPECT_EQ(ArrowLines(7, 0, 0, 2)[0], ArrowLines(kArrowLeft, 0, 0, 2)[0]);
    EXPECT_TRUE(ArrowLines(kArrowUp, 0, 0, 0).empty());
}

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
        // AutoScrollAxisFor gives the distance to the nearer end of 0..100 and the direction of
        // that end. The exact middle counts as the right end, and a point outside gives a negative
        // distance.
        const AutoScrollAxis a = AutoScrollAxisFor(r.pos, 0, 100);
        EXPECT_EQ(a.distance, r.distance) << r.name;
        EXPECT_EQ(a.direction, r.direction) << r.name;
    }
    // A distance beyond the margin gives 0, and a distance equal to it gives the full speed. With
    // the last argument true, the speed is scaled by how far into the margin the pointer is: −10 ×
    // (20 − 15) / 20 = −2.5. A negative distance gives the full speed, and so does a zero margin,
    // which must not be divided by.
    EXPECT_EQ(AutoScrollSpeedFor(-10, 21, 20, false), 0.0);
    EXPECT_EQ(AutoScrollSpeedFor(-10, 20, 20, false), -10.0);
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
        // A positive speed gives units per second: 0.3 a tick adds up to 1.2 by the fourth tick,
        // which moves one unit in direction −1, from 500 to 499.
        const int p = AdvanceAutoScroll(bar, -1, 3, 100, acc);
        moves += p != bar.position;
        bar.position = p;
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(bar.position, 499);
    acc = 0;
    // The position is limited to max − page + 1: 895 + 10 = 905 is held at 901. With a page of 0
    // the limit is the maximum itself (995 + 10 held at 1000). A page wider than the range keeps
    // the position at 0.
    EXPECT_EQ(AdvanceAutoScroll({0, 1000, 100, 895}, 1, -10, 100, acc), 901) << "max - page + 1";
    acc = 0;
    EXPECT_EQ(AdvanceAutoScroll({0, 1000, 0, 995}, 1, -10, 100, acc), 1000) << "page 0";
    acc = 0;
    EXPECT_EQ(AdvanceAutoScroll({0, 10, 50, 0}, 1, 100, 100, acc), 0)
        << "page wider than the range";
}

TEST(ColorScheme, DefaultAndPluginSchemes) {
    // DefaultColorScheme returns the same object on every call. It equals a scheme built from the
    // classic colours.
    const ColorScheme& d = DefaultColorScheme();
    EXPECT_EQ(&d, &DefaultColorScheme());
    EXPECT_EQ(d, MakeSystemColorScheme(ClassicSystemColor));
    EXPECT_EQ(d.face, 0xC0C0C0u);
    const ColorScheme p = PluginDialogColorScheme();
    // The plugin dialog face holds red in the low byte, then green, then blue. The plugin list's
    // window colour reuses that face, but the two schemes still differ in some other field.
    EXPECT_EQ(p.face & 0xFF, 201u) << "red in the low byte";
    EXPECT_EQ((p.face >> 8) & 0xFF, 206u);
    EXPECT_EQ((p.face >> 16) & 0xFF, 207u);
    EXPECT_EQ(PluginListColorScheme().window, p.face);
    EXPECT_NE(PluginListColorScheme(), p);
}

TEST(ColorScheme, EachFieldReadsItsSystemColour) {
    // A reader that answers with the index itself shows which colour each
    // field was read from (the platform's COLOR_ numbers).
    const ColorScheme s = MakeSystemColorScheme([](int index) { return std::uint32_t(index); });
    // A table of member pointers lets one loop check every field. It checks the index the field
    // was read from and the classic colour for that index, and it bumps the field to show that
    // operator== compares it.
    const struct {
        std::uint32_t ColorScheme::*field;
        std::uint32_t index;
        std::uint32_t classic;
    } rows[] = {
        {&ColorScheme::face, 15, 0xC0C0C0},         {&ColorScheme::highlight, 20, 0xFFFFFF},
        {&ColorScheme::light, 22, 0xC0C0C0},        {&ColorScheme::shadow, 16, 0x808080},
        {&ColorScheme::darkShadow, 21, 0},          {&ColorScheme::text, 8, 0},
        {&ColorScheme::disabledText, 17, 0x808080}, {&ColorScheme::selectedText, 14, 0xFFFFFF},
        {&ColorScheme::selection, 13, 0x800000},    {&ColorScheme::window, 5, 0xFFFFFF},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(s.*r.field, r.index);
        EXPECT_EQ(ClassicSystemColor(int(r.index)), r.classic) << r.index;
        ColorScheme other = s;
        other.*r.field += 1;
        EXPECT_NE(other, s) << "every field takes part in ==, index " << r.index;
    }
    EXPECT_EQ(ClassicSystemColor(1), 0u) << "an index no scheme reads";
}

namespace {

// Builds a face from raw bytes given in blue, green, red order for each pixel.
ButtonFacePixels Face(int width, int height, std::vector<std::uint8_t> bgr) {
    return ButtonFacePixels{width, height, std::move(bgr)};
}

}  // namespace

// A pixel whose three channels are each within 8 of 255, 128 or 192 takes the highlight, shadow or
// face colour. 247 is 8 away from 255 and still matches, 246 is 9 away and does not. Any other
// pixel keeps its colour with red in the low byte, so (246, 255, 255) becomes 0xFFFFF6. Black
// stays 0.
TEST(ButtonFace, NormalFaceMapsTheThreeGreys) {
    const ColorScheme scheme = PluginDialogColorScheme();
    struct Row {
        const char* name;
        std::uint8_t r, g, b;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {"near white", 250, 250, 250, scheme.highlight},
        {"near dark grey, channels apart", 120, 128, 135, scheme.shadow},
        {"light grey", 192, 192, 192, scheme.face},
        {"one channel off", 192, 100, 192, 0xC064C0},
        {"8 away is still near", 247, 255, 255, scheme.highlight},
        {"9 away is not", 246, 255, 255, 0xFFFFF6},
        {"black stays", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        // The colours are handed in reversed because Face expects blue first.
        const ButtonFacePixels out = NormalButtonFace(Face(1, 1, {r.b, r.g, r.r}), scheme);
        EXPECT_EQ(out.At(0, 0), r.expected) << r.name;
    }
}

TEST(ButtonFace, DisabledFaceEmbossesDarkStrokes) {
    // Giving face, highlight and shadow the distinct values 1, 2 and 3 shows which colour each
    // output pixel took.
    ColorScheme s;
    s.face = 1;
    s.highlight = 2;
    s.shadow = 3;
    // 2 x 2: a black pixel at the top left, the rest light grey.
    const ButtonFacePixels out =
        DisabledButtonFace(Face(2, 2, {0, 0, 0, 192, 192, 192, 192, 192, 192, 192, 192, 192}), s);
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 3);
    const std::uint32_t expected[3][3] = {{3, 1, 1}, {1, 2, 1}, {1, 1, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(out.At(x, y), expected[y][x]) << x << "," << y;
    // A byte buffer shorter than width × height × 3, or an empty face, gives a face of width 0.
    EXPECT_EQ(DisabledButtonFace(Face(2, 2, {0, 0, 0}), s).width, 0) << "bytes short of the size";
    EXPECT_EQ(NormalButtonFace(ButtonFacePixels{}, s).width, 0);
}

// The rows compare styles as plain numbers. 0x1000 added to styles 3 and 9 turns them into a push
// button. High bits such as those in 0x50010000 leave style 1 a default push button. Styles 8 and
// 11 draw nothing.
TEST(ButtonGeometry, DrawingByStyle) {
    struct Row {
        std::uint32_t style;
        ButtonDrawing drawing;
    };
    const Row rows[] = {
        {0, ButtonDrawing::PushButton},
        {1, ButtonDrawing::DefaultPushButton},
        {3, ButtonDrawing::CheckBox},
        {3 | 0x1000, ButtonDrawing::PushButton},
        {6, ButtonDrawing::CheckBox},
        {9, ButtonDrawing::RadioButton},
        {9 | 0x1000, ButtonDrawing::PushButton},
        {7, ButtonDrawing::GroupBox},
        {8, ButtonDrawing::None},
        {11, ButtonDrawing::None},
        {12, ButtonDrawing::PushButton},
        {0x50010000 | 1, ButtonDrawing::DefaultPushButton},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ButtonDrawingFor(r.style), r.drawing) << std::hex << r.style;
}

TEST(ButtonGeometry, ContentAndBitmap) {
    const TQRect client{0, 0, 22, 22};
    // With no flags set, the content is the client inset by 2. The first flag insets it by 3. The
    // second flag moves the 2-pixel inset one pixel right and down (3..21).
    EXPECT_EQ(PushButtonContent(client, false, false), (TQRect{2, 2, 20, 20}));
    EXPECT_EQ(PushButtonContent(client, true, false), (TQRect{3, 3, 19, 19}));
    EXPECT_EQ(PushButtonContent(client, false, true), (TQRect{3, 3, 21, 21}));
    const TQRect content = PushButtonContent(client, false, false);
    // A 16 x 16 bitmap in the 18 x 18 content starts at 2 + (18 − 16) / 2 = 3. The last flag moves
    // it one pixel right and down, to 4..20.
    EXPECT_EQ(BitmapPlacement(content, 16, 16, false, false), (TQRect{3, 3, 19, 19}));
    EXPECT_EQ(BitmapPlacement(content, 16, 16, true, false), (TQRect{2, 2, 19, 19}));
    EXPECT_EQ(BitmapPlacement(content, 16, 16, false, true), (TQRect{4, 4, 20, 20}));
}

// In a 100 x 21 client the 13-pixel square is centred at 4..17, since (21 − 13) / 2 = 4, and the
// caption starts 3 pixels after it, at 16. 0x20 moves the square to the right edge (87..100) and
// ends the caption 3 pixels before it, at 84. 0x400 puts the square at the top, 0x800 at the
// bottom, and both together centre it.
TEST(ButtonGeometry, CheckBoxLayout) {
    const TQRect client{0, 0, 100, 21};
    struct Row {
        const char* name;
        std::uint32_t style;
        TQRect square;
        int captionLeft, captionRight;
    };
    const Row rows[] = {
        {"left, centred", 3, {0, 4, 13, 17}, 16, 100},
        {"left text: square at the right", 3 | 0x20, {87, 4, 100, 17}, 0, 84},
        {"top", 3 | 0x400, {0, 0, 13, 13}, 16, 100},
        {"bottom", 3 | 0x800, {0, 8, 13, 21}, 16, 100},
        {"both vertical bits: centred", 3 | 0xC00, {0, 4, 13, 17}, 16, 100},
    };
    for (const Row& r : rows) {
        const CheckBoxLayout l = CheckBoxLayoutFor(client, r.style);
        EXPECT_EQ(l.square, r.square) << r.name;
        EXPECT_EQ(l.caption.left, r.captionLeft) << r.name;
        EXPECT_EQ(l.caption.right, r.captionRight) << r.name;
    }
    // In a client only 10 wide, a square on the right must not leave the caption with a negative
    // width.
    EXPECT_FALSE(CheckBoxLayoutFor({0, 0, 10, 13}, 0x20).caption.Width() < 0);
}

TEST(ButtonGeometry, CheckMark) {
    // 11 x 11 inside a 13 x 13 square: runs of 5, the long stroke down from
    // the top right to column 4, the short one back up to column 0.
    const std::vector<TQRect> runs = CheckMarkRuns({0, 0, 11, 11});
    std::vector<int> tops;
    for (const TQRect& r : runs) {
        EXPECT_EQ(r.Height(), 5);
        EXPECT_EQ(r.Width(), 1);
        EXPECT_LE(r.bottom, 11);
        tops.push_back(r.top);
    }
    EXPECT_EQ(tops, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2}));
    EXPECT_EQ(runs.front().left, 10);
    EXPECT_EQ(runs.back().left, 0);
    // A height of 2 leaves no room for the 5-high runs, and an inverted rectangle gives none.
    EXPECT_TRUE(CheckMarkRuns({0, 0, 11, 2}).empty());
    EXPECT_TRUE(CheckMarkRuns({5, 5, 0, 20}).empty());
}

TEST(ButtonGeometry, CaptionFormat) {
    // Horizontal alignment defaults to centre when the second argument is true and to start when
    // it is false. 0x100 means start, 0x200 means end, and both together mean centre. Vertically,
    // 0x400 means start, 0x800 means end and the default is centre. 0x2000 turns on word wrap.
    EXPECT_EQ(CaptionFormatFor(0, true).horizontal, CaptionAlign::Centre);
    EXPECT_EQ(CaptionFormatFor(0, false).horizontal, CaptionAlign::Start);
    EXPECT_EQ(CaptionFormatFor(0x200, true).horizontal, CaptionAlign::End);
    EXPECT_EQ(CaptionFormatFor(0x100, true).horizontal, CaptionAlign::Start);
    EXPECT_EQ(CaptionFormatFor(0x300, false).horizontal, CaptionAlign::Centre);
    EXPECT_EQ(CaptionFormatFor(0x400, false).vertical, CaptionAlign::Start);
    EXPECT_EQ(CaptionFormatFor(0x800, false).vertical, CaptionAlign::End);
    EXPECT_EQ(CaptionFormatFor(0, false).vertical, CaptionAlign::Centre);
    EXPECT_TRUE(CaptionFormatFor(0x2000, false).wordWrap);
    EXPECT_FALSE(CaptionFormatFor(0, false).wordWrap);
}

// Every button face is a 16 x 16 picture in the four greys that the bitmap
// button recolours (255, 192, 128) or keeps (0); any other colour would show
// unchanged whatever the colour scheme.
TEST(ButtonBitmaps, SizeAndGreys) {
    const char* const names[] = {
        "ZoomIn",
        "ZoomOut",
        "Locator",
        "MoveLeft",
        "MoveRight",
        "MoveUp",
        "MoveDown",
        "RotateLeft",
        "RotateRight",
        "BlendZoomIn",
        "BlendZoomOut",
        "SquashHorizontally",
        "SpreadHorizontally",
        "SquashVertically",
        "SpreadVertically",
        "ResetBlend",
        "ToggleNavigation",
        "GradientLinear",
        "GradientRadial",
        "HandleAdd",
        "HandleRemove",
        "GradientReverse",
    };
    // Each named face is loaded from the directory given by the build macro and checked on its
    // own. An ASSERT failure stops the whole test at the first bad file.
    for (const char* name : names) {
        const std::string path = std::string(VELMORA_BUTTON_BITMAPS) + "/" + name + ".bmp";
        TQImage2 image;
        ASSERT_TRUE(LoadBmpFile(path, image)) << path << ": " << LastImageError();
        ASSERT_EQ(image.Width(), 16) << name;
        ASSERT_EQ(image.Rows(), 16) << name;
        ASSERT_EQ(image.BitCount(), 24) << name;
        // The glyph counter counts pixels that differ from the 192 background, so a face made only
        // of background fails.
        int glyph = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // A pixel counts as grey when its three bytes are equal, and that grey must be one
                // of the four values the face mapping handles.
                const unsigned char* p = image.PixelAddress(x, y);
                EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << name << " " << x << "," << y;
                EXPECT_TRUE(p[0] == 0 || p[0] == 128 || p[0] == 192 || p[0] == 255)
                    << name << " " << x << "," << y << " grey " << int(p[0]);
                glyph += p[0] != 192;
            }
        EXPECT_GT(glyph, 8) << name << " draws something";
        // Its disabled look must still show the glyph.
        ButtonFacePixels pixels{16, 16, {}};
        // The rows are copied one at a time through PixelAddress, 48 bytes each (16 pixels × 3).
        // This gives a packed buffer whatever way the image lays out its rows.
        for (int y = 0; y < 16; ++y)
            pixels.bgr.insert(pixels.bgr.end(), image.PixelAddress(0, y),
                              image.PixelAddress(0, y) + 48);
        const ColorScheme scheme = PluginDialogColorScheme();
        const ButtonFacePixels disabled = DisabledButtonFace(pixels, scheme);
        // Counting shadow pixels in the disabled face checks that the emboss kept enough of the
        // glyph's dark strokes to be seen.
        int shadow = 0;
        for (int y = 0; y < disabled.height; ++y)
            for (int x = 0; x < disabled.width; ++x) shadow += disabled.At(x, y) == scheme.shadow;
        EXPECT_GT(shadow, 8) << name << " disabled";
    }
}
