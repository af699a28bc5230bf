// The toolkit's scroll bar in real windows under Wine: held steps with the
// real repeat timer, live bars, the thumb drag and its cancel, the wheel,
// the track's pattern, and nothing left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveCounts.h"
#include "TQCustomScrollBar.h"
#include "WindowTestSupport.h"

namespace {
// A visible 300 x 300 popup that records every scroll report in `scrolls` and every notification
// code in `notes`, in arrival order, so a test can compare whole sequences after the input it
// sent.
class ScrollParent : public CWnd {
public:
    std::vector<std::pair<int, int>> scrolls;  // code, position
    std::vector<int> notes;
    ScrollParent() {
        CreateEx(0, OwnWindowClass("ScrollParent"), "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300},
                 nullptr, 0);
    }
    // The popup goes with the object, so no test leaves a window behind for the live counts.
    ~ScrollParent() override { DestroyWindow(); }
    // Counts the reports with one code; `scrolls` is never cleared here, so this counts from the
    // fixture's start.
    int Count(int code) const {
        int n = 0;
        for (const auto& s : scrolls) n += s.first == code;
        return n;
    }

protected:
    // Returning true marks the report as handled; the sending bar's handle is not kept.
    bool OnVScroll(int code, int position, HWND) override {
        scrolls.push_back({code, position});
        return true;
    }
    // Horizontal bars report into the same list, so one parent serves both orientations in the
    // destruction test.
    bool OnHScroll(int code, int position, HWND) override {
        return OnVScroll(code, position, nullptr);
    }
    // Only the code is kept; the drag test compares the sequence of codes, whose last one differs
    // between an ended and a cancelled drag.
    bool OnNotify(const NMHDR& h, LRESULT&) override {
        notes.push_back(int(h.code));
        return true;
    }
};

// A vertical bar 20 x 140 at (10, 10): arrows 0..19 and 120..139, track 100.
struct Fixture {
    ScrollParent parent;
    TQCustomScrollBar bar;
    // With range 0..99, page 10 and position 30, the drag test's numbers put the thumb at 50..59,
    // so one pixel of track moves the position by one unit.
    explicit Fixture(std::uint32_t flags = kScrollVertical, int maximum = 99, unsigned page = 10,
                     int position = 30) {
        bar.Create({.parent = parent, .rect = RECT{10, 10, 30, 150}, .id = 21}, flags);
        ScrollInfo info{1 | 2 | 4, 0, maximum, page, position, 0};
        bar.SetScrollInfo(info);
    }
};

// A press on the lower arrow (y 130 lies in 120..139) steps once at once, then not until the
// system's keyboard delay has passed, then at the keyboard repeat rate until the release.
TEST(ScrollBar, HeldArrowStepsAtOnceThenAfterTheDelayThenAtTheRate) {
    Fixture f;
    SendMessageA(f.bar, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 130));  // second arrow
    EXPECT_EQ(f.parent.Count(kLineDown), 1);
    int first = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &first, 0);
    // Pumping stops 150 ms short of the first delay, so a repeat arriving early would show in the
    // next check.
    const int delay = ScrollFirstDelayMs(first);
    Pump(delay - 150);
    EXPECT_EQ(f.parent.Count(kLineDown), 1);  // nothing before the first delay
    // The remaining 150 ms of the delay plus 600 ms of repeats.
    Pump(150 + 600);
    DWORD speed = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    // The press step, the first delayed step, then one per repeat period; with a 50 ms period that
    // is 1 + 1 + 12 = 14, accepted from 7 to 17 since timer messages arrive late under load.
    const int expected = 1 + 1 + 600 / ScrollRepeatMs(int(speed));
    EXPECT_GE(f.parent.Count(kLineDown), expected / 2);
    EXPECT_LE(f.parent.Count(kLineDown), expected + 3);
    SendMessageA(f.bar, WM_LBUTTONUP, 0, At(10, 130));
    const int atRelease = f.parent.Count(kLineDown);
    Pump(200);
    EXPECT_EQ(f.parent.Count(kLineDown), atRelease);  // stopped
    // Without kScrollLive the bar only reports; the parent owns the position, so it stays 30.
    EXPECT_EQ(f.bar.GetPos(), 30);                    // not live: the parent moves it
    EXPECT_EQ(CurrentLiveCounts().timers, 0);
}

TEST(ScrollBar, LiveBarsMoveThemselvesAndStopAtTheLastPage) {
    // Range 0..9 with page 3 gives a last page at position 7 (9 - 3 + 1), so paging down from 5 is
    // cut from 8 to 7.
    Fixture f(kScrollVertical | kScrollLive, 9, 3, 5);
    SendMessageA(f.bar, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 118));  // the track after the thumb
    EXPECT_EQ(f.bar.GetPos(), 7);
    EXPECT_EQ(f.parent.notes, std::vector<int>{TQCustomScrollBar::kMovedItself});
    EXPECT_EQ(f.parent.scrolls.back(), std::make_pair(int(kPageDown), 7));
    SendMessageA(f.bar, WM_LBUTTONUP, 0, At(10, 118));
}

// Each pass uses a fresh fixture, so the cancelled drag starts from the same position 30 as the
// ended one.
TEST(ScrollBar, ThumbDragReportsAndCancelPutsItBack) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "ended");
        Fixture f;
        SendMessageA(f.bar, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 55));  // thumb at 50..59
        SendMessageA(f.bar, WM_MOUSEMOVE, MK_LBUTTON, At(10, 80));    // +25 px = +25 units
        // During the drag both the position and the track position follow the pointer.
        EXPECT_EQ(f.bar.GetPos(), 55);
        EXPECT_EQ(f.bar.Model().info.trackPosition, 55);
        if (cancel)
            SendMessageA(f.bar, WM_KEYDOWN, VK_ESCAPE, 1);
        else
            SendMessageA(f.bar, WM_LBUTTONUP, 0, At(10, 80));
        // Escape puts the position back to where the drag began; a release keeps the dragged one.
        EXPECT_EQ(f.bar.GetPos(), cancel ? 30 : 55);
        // The first report comes from the move; the second repeats the final position, or the
        // restored one on cancel, before the end report.
        const std::vector<std::pair<int, int>> scrolls{
            {kThumbTrack, 55}, {kThumbTrack, cancel ? 30 : 55}, {kEndScroll, cancel ? 30 : 55}};
        EXPECT_EQ(f.parent.scrolls, scrolls);
        EXPECT_EQ(f.parent.notes, (std::vector<int>{100, 101, cancel ? 103 : 102}));
        SendMessageA(f.bar, WM_LBUTTONUP, 0, At(10, 80));
    }
}

// Each WHEEL_DELTA steps one line; a partial notch steps nothing, so the three messages give one
// up and two down.
TEST(ScrollBar, WheelStepsOncePerNotch) {
    Fixture f;
    SendMessageA(f.bar, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(15, 15));
    // The WORD cast keeps the negative delta in the 16 bits of the high word.
    SendMessageA(f.bar, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)), At(15, 15));
    SendMessageA(f.bar, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), At(15, 15));  // half a notch: nothing
    EXPECT_EQ(f.parent.Count(kLineUp), 1);
    EXPECT_EQ(f.parent.Count(kLineDown), 2);
    EXPECT_EQ(f.bar.HotPart(), kPartNone);  // restored
}

TEST(ScrollBar, TrackIsAFinePatternAndTheThumbIsPlain) {
    Fixture f;
    // The bar is handed the scheme's address; static keeps it alive for as long as the bar might
    // draw with it, and the three colours are made distinct so each pixel names its source.
    static const ColorScheme scheme = [] {
        ColorScheme s = PluginDialogColorScheme();
        s.light = RGB(250, 0, 0);
        s.highlight = RGB(0, 0, 250);
        s.face = RGB(0, 200, 0);
        return s;
    }();
    f.bar.SetColorScheme(&scheme);
    UpdateWindow(f.bar);
    ClientDC dc(f.bar);
    // Row 25 lies in the track above the thumb (track 20..49), where neighbouring pixels alternate
    // between the two colours.
    const COLORREF a = GetPixel(dc, 10, 25), b = GetPixel(dc, 11, 25);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == scheme.light && b == scheme.highlight) ||
                (a == scheme.highlight && b == scheme.light));
    EXPECT_EQ(GetPixel(dc, 10, 55), scheme.face);  // inside the thumb
}

// A thousand bars, alternating horizontal and vertical, each destroyed at the end of its pass
// while its arrow repeat runs and, on every third pass, after a move over the bar; nothing may
// outlive them.
TEST(ScrollBar, DestroyedWhileRepeatingOrDraggingLeavesNothing) {
    ScrollParent parent;
    const LiveCounts start = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        TQCustomScrollBar bar;
        ASSERT_TRUE(bar.Create(
            {.parent = parent, .rect = RECT{0, 0, i % 2 ? 20 : 140, i % 2 ? 140 : 20}, .id = 4},
            i % 2 ? std::uint32_t(kScrollVertical) : 0u));
        ScrollInfo info{1 | 2 | 4, 0, 99, 10, 30, 0};
        bar.SetScrollInfo(info);
        SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON,
                     i % 2 ? At(10, 130) : At(130, 10));  // timer running
        if (i % 3 == 0) SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(60, 60));
    }
    // Destroying a bar mid-press must release the mouse capture it took.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}
}  // namespace
