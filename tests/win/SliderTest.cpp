// The toolkit slider, the plug-in's slider, the dialog helper and the
// replacement of template items, in real windows under Wine. A recording
// parent keeps every scroll message; input arrives as messages, or through
// SendInput where capture, key state or double clicks matter.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "GdiOwners.h"
#include "LiveCounts.h"
#include "ReplaceDialogItem.h"
#include "TQCustomEditBox.h"
#include "TQCustomSliderCtrl.h"
#include "TQDialogHelper.h"
#include "VexaSliderCtrl.h"
#include "Wnd.h"
#include "WindowTestSupport.h"

namespace {

// Every slider here gets this id; the template test uses the dialog resource with the second id.
constexpr int kSliderId = 300;
constexpr int kReplaceDialog = 200;

// One scroll report as the parent received it: the code, the position it carried and the window
// that sent it.
struct Scroll {
    int code;
    int offset;
    HWND from;
};

// A top-level window that records what its children report.
class RecordingParent : public CWnd {
public:
    std::vector<Scroll> scrolls;

    // Topmost and visible so that pointer input sent through SendInput reaches this window and its
    // children.
    bool Create() {
        const RECT r{0, 0, 600, 300};
        return CreateEx(WS_EX_TOPMOST, OwnWindowClass("SliderTestParent"), "Slider test",
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, r, nullptr, 0);
    }
    // Just the codes, in arrival order, for comparing whole sequences.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Scroll& s : scrolls) codes.push_back(s.code);
        return codes;
    }

protected:
    // Only horizontal reports are recorded; every slider here is horizontal.
    bool OnHScroll(int code, int position, HWND bar) override {
        scrolls.push_back({code, position, bar});
        return true;
    }
};

// Moves the real pointer to a point given in the window's client coordinates; the system then
// delivers the move to whatever window is under it.
void MoveMouse(HWND hwnd, POINT client) {
    MouseInput(MOUSEEVENTF_MOVE, ToScreen(hwnd, client));
}
void LeftDown() {
    MouseInput(MOUSEEVENTF_LEFTDOWN);
}
void LeftUp() {
    MouseInput(MOUSEEVENTF_LEFTUP);
}

// A key press and release; the key-up lParam sets the previous-state and transition bits with a
// repeat count of 1, as a real release would.
void SendKey(HWND hwnd, UINT vk) {
    SendMessageA(hwnd, WM_KEYDOWN, vk, 1);
    SendMessageA(hwnd, WM_KEYUP, vk, LPARAM(0xC0000001));
}

// Painting is finished first, so the pixel read is what the control drew, not a pending erase.
COLORREF PixelAt(HWND hwnd, int x, int y) {
    UpdateWindow(hwnd);
    ClientDC dc(hwnd);
    return GetPixel(dc, x, y);
}

POINT Middle(const TQRect& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class SliderTest : public ::testing::Test {
protected:
    // The parent is brought to the foreground so injected input and focus changes land in it; the
    // pump lets it settle before a test starts.
    void SetUp() override {
        scheme = PluginDialogColorScheme();
        ASSERT_TRUE(parent.Create());
        SetForegroundWindow(parent);
        Pump(20);
    }
    // Releases the button in case a failed test left it down, so the next test does not start
    // mid-press.
    void TearDown() override {
        MouseInput(MOUSEEVENTF_LEFTUP);
        Pump(20);
    }

    // A slider 300 x 30 at (20, 20) with the given range and position.
    template <typename Slider = TQCustomSliderCtrl>
    std::unique_ptr<Slider> Make(int minimum, int maximum, int pos, RECT r = {20, 20, 320, 50},
                                 std::unique_ptr<Slider> slider = nullptr) {
        // A caller passes a slider already built with constructor flags; otherwise a default one
        // is made.
        if (!slider) slider = std::make_unique<Slider>();
        // Scheme, range and position are set before Create, so the first paint already uses them.
        slider->SetColorScheme(&scheme);
        slider->SetRange(minimum, maximum);
        slider->SetPos(pos);
        EXPECT_TRUE(slider->Create(
            {.parent = parent, .rect = r, .id = kSliderId, .style = kVisibleChild | WS_TABSTOP}));
        UpdateWindow(*slider);
        Pump(10);
        // Reports sent while creating and painting are dropped, so each test sees only its own.
        parent.scrolls.clear();
        return slider;
    }

    ColorScheme scheme;
    RecordingParent parent;
};

// Range -255..255 from 0; the reports carry position minus minimum, so position 10 reports 265.
TEST_F(SliderTest, ArrowPageHomeEndKeysStepAndReportLikeATrackbar) {
    auto slider = Make(-255, 255, 0);
    SetFocus(*slider);
    // Key-downs alone report only the step; the end report comes with the key-up that SendKey adds
    // below.
    for (int i = 0; i < 10; ++i) SendMessageA(*slider, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(slider->GetPos(), 10);
    EXPECT_EQ(parent.Codes(), std::vector<int>(10, kSliderIncreasedByOne));
    EXPECT_EQ(parent.scrolls.back().offset, 265);  // the offset, not the position
    EXPECT_EQ(parent.scrolls.back().from, slider->GetSafeHwnd());

    struct Row {
        const char* name;
        UINT key;
        int expectedPos;
        int expectedCode;
    };
    // Page keys move by 102, as 9 to 111 shows; End and Home report a thumb position, and arrows
    // at a bound still report their step though the position stays.
    const Row rows[] = {
        {"left", VK_LEFT, 9, kSliderDecreasedByOne},
        {"up", VK_UP, 8, kSliderDecreasedByOne},
        {"down", VK_DOWN, 9, kSliderIncreasedByOne},
        {"page down", VK_NEXT, 111, kSliderIncreasedByPage},
        {"page up", VK_PRIOR, 9, kSliderDecreasedByPage},
        {"end", VK_END, 255, kSliderThumbPosition},
        {"right at the maximum", VK_RIGHT, 255, kSliderIncreasedByOne},
        {"home", VK_HOME, -255, kSliderThumbPosition},
        {"left at the minimum", VK_LEFT, -255, kSliderDecreasedByOne},
    };
    for (const Row& r : rows) {
        parent.scrolls.clear();
        SendKey(*slider, r.key);
        EXPECT_EQ(slider->GetPos(), r.expectedPos) << r.name;
        EXPECT_EQ(parent.Codes(), (std::vector<int>{r.expectedCode, kSliderEndScroll})) << r.name;
    }
    // The dialog hands the slider the arrow keys.
    EXPECT_TRUE(SendMessageA(*slider, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
}

// Each 120 of delta steps one; with Ctrl each notch steps five, so -240 with Ctrl goes from 55 to
// 45. A half notch moves nothing but still reports, and a delta far past the maximum stops at 100.
TEST_F(SliderTest, WheelStepsOnePerNotchAndFiveWithCtrl) {
    auto slider = Make(0, 100, 50);
    struct Row {
        const char* name;
        int delta;
        UINT keys;
        int expectedPos;
    };
    const Row rows[] = {
        {"one notch up", 120, 0, 51},  {"one notch down", -120, 0, 50},
        {"ctrl", 120, MK_CONTROL, 55}, {"two notches ctrl down", -240, MK_CONTROL, 45},
        {"half a notch", 60, 0, 45},   {"past the maximum", 120 * 100, 0, 100},
    };
    for (const Row& r : rows) {
        parent.scrolls.clear();
        POINT screen = ToScreen(*slider, {10, 10});
        const LRESULT handled = SendMessageA(*slider, WM_MOUSEWHEEL, MAKEWPARAM(r.keys, r.delta),
                                             MAKELPARAM(screen.x, screen.y));
        EXPECT_EQ(handled, 1) << r.name;
        EXPECT_EQ(slider->GetPos(), r.expectedPos) << r.name;
        EXPECT_EQ(parent.Codes(), std::vector<int>{kSliderThumbPosition}) << r.name;
    }
}

// From the minimum, the press is at offset 255 (value 0); pages of 102 go -153, -51, then 51,
// where the thumb has passed the press point and the repeat stops by itself.
TEST_F(SliderTest, HeldPressInTheTrackPagesEvery500msUntilThePressPoint) {
    auto slider = Make(-255, 255, -255);
    const TQRect track = slider->Model().Track();
    const POINT over0{slider->Model().ValueToPixel(255), Middle(track).y};
    MoveMouse(*slider, over0);
    const auto start = std::chrono::steady_clock::now();
    LeftDown();
    // The first page comes on the press itself, before any timer message.
    EXPECT_EQ(slider->GetPos(), -153);  // the first page at once
    EXPECT_TRUE(slider->RepeatTimerRunning());
    // Wait on the state, not a fixed time: a loaded machine delivers timer
    // messages late, never early.
    while (slider->RepeatTimerRunning() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        Pump(20);
    const auto held = std::chrono::steady_clock::now() - start;
    // -153, -51, 51: the last step passes 0 by less than a page; then it stops.
    EXPECT_EQ(slider->GetPos(), 51);
    EXPECT_EQ(parent.Codes(), std::vector<int>(3, kSliderIncreasedByPage));
    EXPECT_FALSE(slider->RepeatTimerRunning());
    // Two repeats after the first page, 500 ms apart.
    EXPECT_GE(held, std::chrono::milliseconds(1000 - 20));
    LeftUp();
    EXPECT_EQ(parent.Codes().back(), kSliderEndScroll);

    // A press left of the thumb pages down.
    parent.scrolls.clear();
    // Just inside the track's left end, left of the thumb at 51, so one page down: 51 - 102 = -51.
    MoveMouse(*slider, {track.left + 1, over0.y});
    LeftDown();
    LeftUp();
    EXPECT_EQ(slider->GetPos(), 51 - 102);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{kSliderDecreasedByPage, kSliderEndScroll}));
    EXPECT_FALSE(slider->RepeatTimerRunning());
}

// Range 0..1000 with page 1, so paging towards the right end outlasts the test; a release below
// the slider must still stop it.
TEST_F(SliderTest, ReleaseOffTheTrackStopsThePaging) {
    auto slider = Make(0, 1000, 0);
    slider->SetPageSize(1);
    const TQRect track = slider->Model().Track();
    MoveMouse(*slider, {track.right - 2, Middle(track).y});
    LeftDown();
    // Until the first repeat has come, however late the timer is.
    for (int i = 0; i < 500 && slider->GetPos() < 2; ++i) Pump(20);
    const int reached = slider->GetPos();
    EXPECT_GE(reached, 2);
    MoveMouse(*slider, {track.right - 2, 80});  // below the slider
    LeftUp();
    EXPECT_FALSE(slider->RepeatTimerRunning());
    EXPECT_EQ(parent.Codes().back(), kSliderEndScroll);
    // Longer than two repeat periods: a timer left running would have moved the slider.
    Pump(1100);
    EXPECT_EQ(slider->GetPos(), reached);
}

// The drag keeps the capture, so moves off the slider still set the value; only the horizontal
// distance counts, and the value stays within the range.
TEST_F(SliderTest, DraggingTheThumbHoldsTheCaptureAndFollowsThePointer) {
    auto slider = Make(0, 100, 0);
    const POINT thumb = Middle(slider->Model().Thumb());
    MoveMouse(*slider, thumb);
    LeftDown();
    EXPECT_EQ(parent.Codes(), std::vector<int>{kSliderThumbTrack});
    EXPECT_EQ(GetCapture(), slider->GetSafeHwnd());
    MoveMouse(*slider, {thumb.x + 30, thumb.y});
    MoveMouse(*slider, {thumb.x + 60, thumb.y + 40});  // off the slider: still dragging
    EXPECT_TRUE(slider->ThumbDragging());
    // The value under the pixel 60 to the right of where the thumb sat at 0, as the slider maps
    // it; the vertical offset of 40 is ignored.
    const int expected = int(slider->Model().PixelToValue(slider->Model().ValueToPixel(0) + 60));
    EXPECT_EQ(slider->GetPos(), expected);
    MoveMouse(*slider, {thumb.x + 1000, thumb.y});  // far right: limited to the maximum
    EXPECT_EQ(slider->GetPos(), 100);
    LeftUp();
    EXPECT_FALSE(slider->ThumbDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<int> codes = parent.Codes();
    ASSERT_GE(codes.size(), 4u);
    // The release ends with a thumb position then an end report; every report before those is a
    // thumb track.
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()),
              (std::vector<int>{kSliderThumbPosition, kSliderEndScroll}));
    for (std::size_t i = 0; i + 2 < codes.size(); ++i) EXPECT_EQ(codes[i], kSliderThumbTrack);
    // The range starts at 0, so the offset equals the position.
    EXPECT_EQ(parent.scrolls.back().offset, 100);

    // Escape ends a drag where it is, with the same final report.
    parent.scrolls.clear();
    // The thumb is now at 100, so this drag starts from there.
    const POINT at100 = Middle(slider->Model().Thumb());
    MoveMouse(*slider, at100);
    LeftDown();
    MoveMouse(*slider, {at100.x - 40, at100.y});
    const int during = slider->GetPos();
    EXPECT_LT(during, 100);
    // Unlike the scroll bar, Escape keeps the dragged value and releases the capture at once, so
    // the later button release changes nothing.
    SendMessageA(*slider, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(slider->ThumbDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    LeftUp();
    EXPECT_EQ(slider->GetPos(), during);
    codes = parent.Codes();
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()),
              (std::vector<int>{kSliderThumbPosition, kSliderEndScroll}));
}

// A second tick at a value that already has one is refused, so the list keeps one.
TEST_F(SliderTest, ClickOnTheThumbOrATickMark) {
    auto slider = Make(0, 100, 20);
    ASSERT_TRUE(slider->AddTick(70, kTickMarkAbove, 5));
    EXPECT_FALSE(slider->AddTick(70, kTickMarkBelow, 9));
    EXPECT_EQ(slider->Model().Ticks().size(), 1u);

    // A press and release on the thumb without moving reports a drag that leaves the value at 20,
    // and gives the slider the focus.
    const POINT thumb = Middle(slider->Model().Thumb());
    SendMessageA(*slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.x, thumb.y));
    SendMessageA(*slider, WM_LBUTTONUP, 0, MAKELPARAM(thumb.x, thumb.y));
    EXPECT_EQ(slider->GetPos(), 20);
    EXPECT_EQ(parent.Codes(),
              (std::vector<int>{kSliderThumbTrack, kSliderThumbPosition, kSliderEndScroll}));
    EXPECT_TRUE(slider->Focused());

    parent.scrolls.clear();
    // Three pixels above the track at the tick's x; a click there jumps straight to the tick's
    // value, without thumb track reports.
    const POINT mark{slider->Model().ValueToPixel(70), slider->Model().Track().top - 3};
    SendMessageA(*slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mark.x, mark.y));
    SendMessageA(*slider, WM_LBUTTONUP, 0, MAKELPARAM(mark.x, mark.y));
    EXPECT_EQ(slider->GetPos(), 70);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{kSliderThumbPosition, kSliderEndScroll}));
}

// On the plug-in's slider a double click on the thumb sets resetValue and reports it like a
// finished drag; offset 255 is 0 - (-255).
TEST_F(SliderTest, DoubleClickResetsThePluginSlider) {
    auto slider = Make<VexaSliderCtrl>(-255, 255, 40);
    slider->resetValue = 0;
    MoveMouse(*slider, Middle(slider->Model().Thumb()));
    LeftDown();
    LeftUp();
    LeftDown();
    LeftUp();
    EXPECT_EQ(slider->GetPos(), 0);
    const std::vector<int> codes = parent.Codes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()),
              (std::vector<int>{kSliderThumbPosition, kSliderEndScroll}));
    EXPECT_EQ(parent.scrolls.back().offset, 255);
    EXPECT_EQ(GetCapture(), nullptr);

    // The toolkit slider takes a double-click as a press; its release ends it.
    auto plain = Make(0, 100, 0, {20, 100, 320, 130});
    const POINT right{plain->Model().Track().right - 2, Middle(plain->Model().Track()).y};
    MoveMouse(*plain, right);
    LeftDown();
    LeftUp();
    // The second press of the double click is handled as a press on the track, so paging starts
    // again.
    LeftDown();
    EXPECT_TRUE(plain->RepeatTimerRunning());
    LeftUp();
    EXPECT_FALSE(plain->RepeatTimerRunning());
    EXPECT_EQ(parent.Codes().back(), kSliderEndScroll);
}

// Each slider is destroyed at the end of its block, first while its paging timer runs, then
// mid-drag with the capture held.
TEST_F(SliderTest, DestroyedWhileTheTimerRunsOrTheCaptureIsHeld) {
    const LiveCounts before = CurrentLiveCounts();
    {
        auto slider = Make(0, 100, 0);
        const TQRect track = slider->Model().Track();
        const POINT right{track.right - 2, Middle(track).y};
        SendMessageA(*slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(right.x, right.y));
        ASSERT_TRUE(slider->RepeatTimerRunning());
        // The press on the track started exactly one timer.
        EXPECT_EQ(CurrentLiveCounts().timers, before.timers + 1);
    }
    EXPECT_EQ(CurrentLiveCounts(), before) << FormatLiveCounts(CurrentLiveCounts());
    EXPECT_EQ(GetCapture(), nullptr);
    {
        auto slider = Make(0, 100, 0);
        const POINT thumb = Middle(slider->Model().Thumb());
        SendMessageA(*slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.x, thumb.y));
        SendMessageA(*slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(thumb.x + 20, thumb.y));
        ASSERT_TRUE(slider->ThumbDragging());
        EXPECT_EQ(GetCapture(), slider->GetSafeHwnd());
    }
    EXPECT_EQ(CurrentLiveCounts(), before) << FormatLiveCounts(CurrentLiveCounts());
    EXPECT_EQ(GetCapture(), nullptr);
    // Longer than a repeat period, so a timer that survived the slider would fire into freed
    // memory during this pump.
    Pump(600);  // no timer message finds a freed slider
}

// With minimum, maximum and position all 5 there is nothing to move: keys, wheel and a held press
// leave 5, and the released press leaves no timer.
TEST_F(SliderTest, ZeroSpanAndTinySlidersStayDefined) {
    auto flat = Make(5, 5, 5);
    SendKey(*flat, VK_RIGHT);
    SendKey(*flat, VK_NEXT);
    SendMessageA(*flat, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    const POINT p = Middle(flat->Model().Track());
    SendMessageA(*flat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x + 50, p.y));
    Pump(550);
    SendMessageA(*flat, WM_LBUTTONUP, 0, MAKELPARAM(p.x + 50, p.y));
    EXPECT_EQ(flat->GetPos(), 5);
    EXPECT_FALSE(flat->RepeatTimerRunning());

    // Narrower than its border and margins: nothing to draw or hit, no crash.
    for (RECT r : {RECT{20, 100, 22, 103}, RECT{20, 100, 26, 140}}) {
        TQCustomSliderCtrl tiny;
        tiny.SetRange(0, 10);
        tiny.SetPos(3);
        ASSERT_TRUE(tiny.Create(
            {.parent = parent, .rect = r, .id = kSliderId, .exStyle = WS_EX_CLIENTEDGE}));
        UpdateWindow(tiny);
        for (int x : {-5, 0, 1, 3, 40}) {
            SendMessageA(tiny, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 1));
            SendMessageA(tiny, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, 1));
            SendMessageA(tiny, WM_LBUTTONUP, 0, MAKELPARAM(x + 30, 1));
        }
        // End reaches the maximum 10 and Left steps to 9 even where no track can be drawn.
        SendKey(tiny, VK_END);
        EXPECT_EQ(tiny.GetPos(), 10);
        SendKey(tiny, VK_LEFT);
        EXPECT_EQ(tiny.GetPos(), 9);
    }
}

// Checks the pixels the slider paints from its scheme: background, raised thumb, sunken channel,
// focus frame and the disabled thumb.
TEST_F(SliderTest, PaintsChannelThumbFocusAndDisabledLook) {
    auto slider = Make(0, 100, 50);
    const TQRect thumb = slider->Model().Thumb();
    const TQRect track = slider->Model().Track();
    // The channel's midline; the rows just above and below it carry the sunken edge colours.
    const int a = track.top + track.Height() / 2;
    EXPECT_EQ(PixelAt(*slider, 1, 1), scheme.face);
    // Light on the top-left corner and dark shadow on the bottom-right make the thumb look raised.
    EXPECT_EQ(PixelAt(*slider, thumb.left, thumb.top), scheme.light);  // raised frame
    EXPECT_EQ(PixelAt(*slider, thumb.right - 1, thumb.bottom - 1), scheme.darkShadow);
    EXPECT_EQ(PixelAt(*slider, thumb.left + 3, thumb.top + 3), scheme.face);
    EXPECT_EQ(PixelAt(*slider, track.left + 2, a - 1), scheme.darkShadow);  // channel
    EXPECT_EQ(PixelAt(*slider, track.left + 2, a - 2), scheme.shadow);
    EXPECT_EQ(PixelAt(*slider, track.left + 2, a + 1), scheme.highlight);

    SetFocus(*slider);
    Pump(10);
    bool framed = false;  // the dotted focus frame along the top edge
    // The frame is dotted, so some of the first four pixels of row 0 must differ from the face.
    for (int x = 0; x < 4; ++x) framed = framed || PixelAt(*slider, x, 0) != scheme.face;
    EXPECT_TRUE(framed);

    slider->EnableWindow(false);
    Pump(10);
    const COLORREF p0 = PixelAt(*slider, thumb.left + 3, thumb.top + 3);
    const COLORREF p1 = PixelAt(*slider, thumb.left + 4, thumb.top + 3);
    // Disabled, the thumb's inside alternates light and highlight pixel by pixel.
    EXPECT_NE(p0, p1);  // the halftone
    for (COLORREF p : {p0, p1}) EXPECT_TRUE(p == scheme.light || p == scheme.highlight) << p;
}

// For each edge-box placement (right, left, above, below) the box sits on that edge of the area,
// the slider takes the rest with a 5-pixel gap, the box is a sibling after the slider, and it
// shows the value.
TEST_F(SliderTest, EditBoxShowsAndTakesTheValue) {
    struct Row {
        const char* name;
        int flags;
    };
    const Row rows[] = {{"right", 4}, {"left", 8}, {"above", 16}, {"below", 0}};
    const RECT area{20, 20, 320, 90};
    for (const Row& r : rows) {
        auto slider =
            Make(0, 200, 42, area,
                 std::make_unique<TQCustomSliderCtrl>(TQCustomSliderCtrl::kWithEditBox, r.flags));
        HWND box = slider->EditBoxWindow();
        ASSERT_NE(box, nullptr) << r.name;
        EXPECT_EQ(GetDlgCtrlID(box), TQCustomSliderCtrl::kEditBoxId) << r.name;
        char className[16] = {};
        GetClassNameA(box, className, sizeof className);
        EXPECT_STRCASEEQ(className, "Edit") << r.name;
        EXPECT_EQ(GetParent(box), parent.GetSafeHwnd()) << r.name;
        EXPECT_EQ(GetWindow(*slider, GW_HWNDNEXT), box) << r.name;  // next in the tab order
        RECT s{}, b{};
        GetWindowRect(*slider, &s);
        GetWindowRect(box, &b);
        // Both rects in the parent's client coordinates, to compare them with the area given at
        // creation.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&s), 2);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
        RECT both{};
        EXPECT_FALSE(IntersectRect(&both, &s, &b)) << r.name;
        switch (r.flags) {
            case 4:
                EXPECT_EQ(b.right, area.right);
                EXPECT_EQ(s.right, b.left - 5);
                break;
            case 8:
                EXPECT_EQ(b.left, area.left);
                EXPECT_EQ(s.left, b.right + 5);
                break;
            case 16:
                EXPECT_EQ(b.top, area.top);
                EXPECT_EQ(s.top, b.bottom + 5);
                break;
            default:
                EXPECT_EQ(b.bottom, area.bottom);
                EXPECT_EQ(s.bottom, b.top - 5);
                break;
        }
        char text[32] = {};
        GetWindowTextA(box, text, sizeof text);
        EXPECT_STREQ(text, "42") << r.name;
    }

    auto slider = Make(0, 200, 42, area,
                       std::make_unique<TQCustomSliderCtrl>(TQCustomSliderCtrl::kWithEditBox, 4));
    HWND box = slider->EditBoxWindow();
    // The box is a toolkit edit box, so the test can select its text.
    auto* boxObject = dynamic_cast<TQCustomEditBox*>(CWnd::FromHandle(box));
    ASSERT_NE(boxObject, nullptr);
    char text[32] = {};
    // The box follows every change of the slider's value.
    SendKey(*slider, VK_RIGHT);
    GetWindowTextA(box, text, sizeof text);
    EXPECT_STREQ(text, "43");

    // Typing: letters are refused; Enter takes the value.
    struct Typed {
        const char* keys;
        int expectedPos;
        const char* shown;
    };
    // The x is refused, so "7x7" gives 77; 999 is past the maximum of 200, so Enter keeps 77 and
    // the box shows it again; 150 is taken. Each Enter reports, even when the value stays.
    const Typed typed[] = {{"7x7", 77, "77"}, {"999", 77, "77"}, {"150", 150, "150"}};
    for (const Typed& t : typed) {
        parent.scrolls.clear();
        SetFocus(box);
        boxObject->SetSelection(0, std::string::npos);
        for (const char* c = t.keys; *c; ++c) SendMessageA(box, WM_CHAR, WPARAM(*c), 1);
        SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_EQ(slider->GetPos(), t.expectedPos) << t.keys;
        GetWindowTextA(box, text, sizeof text);
        EXPECT_STREQ(text, t.shown) << t.keys;
        EXPECT_EQ(parent.Codes(), (std::vector<int>{kSliderThumbPosition, kSliderEndScroll}))
            << t.keys;
    }
    // Leaving the box: it moves a value past the range to the bound, which
    // the slider then takes. Leaving it unchanged reports nothing.
    parent.scrolls.clear();
    SetFocus(box);
    boxObject->SetSelection(0, std::string::npos);
    for (char c : std::string("250")) SendMessageA(box, WM_CHAR, WPARAM(c), 1);
    SetFocus(*slider);
    EXPECT_EQ(slider->GetPos(), 200);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{kSliderThumbPosition, kSliderEndScroll}));
    parent.scrolls.clear();
    SetFocus(box);
    SetFocus(*slider);
    EXPECT_TRUE(parent.scrolls.empty());

    // The box follows the slider's state and goes with it.
    slider->EnableWindow(false);
    EXPECT_FALSE(IsWindowEnabled(box));
    slider->ShowWindow(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(box));
    slider.reset();
    EXPECT_FALSE(IsWindow(box));
}

// Returns TRUE only for WM_INITDIALOG, so the dialog sets its default focus; every other message
// goes to the default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

// The template has items 10, 11 and 12; replacing 11 gives the slider its id, rect, place in the
// tab order and enabled state, turns its border into a client edge and destroys the item.
TEST_F(SliderTest, ReplacesATemplateItemInPlace) {
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kReplaceDialog),
                                     parent, &PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND before = GetDlgItem(dialog, 10), item = GetDlgItem(dialog, 11),
         after = GetDlgItem(dialog, 12);
    ASSERT_TRUE(before && item && after);
    RECT itemRect{};
    GetWindowRect(item, &itemRect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&itemRect), 2);

    // An id the dialog lacks: the call fails and no window is created.
    VexaSliderCtrl missing;
    EXPECT_FALSE(missing.ReplaceDialogItem(dialog, 99, true));
    EXPECT_EQ(missing.GetSafeHwnd(), nullptr);

    VexaSliderCtrl slider;
    ASSERT_TRUE(slider.ReplaceDialogItem(dialog, 11, true));
    EXPECT_FALSE(IsWindow(item));
    EXPECT_EQ(GetDlgItem(dialog, 11), slider.GetSafeHwnd());
    RECT r{};
    GetWindowRect(slider, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(EqualRect(&r, &itemRect));
    EXPECT_EQ(GetWindow(before, GW_HWNDNEXT), slider.GetSafeHwnd());
    EXPECT_EQ(GetWindow(slider, GW_HWNDNEXT), after);
    const LONG style = GetWindowLongA(slider, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_TRUE(style & WS_DISABLED);  // the item's state carries over
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_TRUE(GetWindowLongA(slider, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);  // the item had a border
    char name[64] = {};
    GetWindowTextA(slider, name, sizeof name);
    EXPECT_STREQ(name, "TQCustomSliderCtrl");
    EXPECT_TRUE(GetClassLongA(slider, GCL_STYLE) & CS_DBLCLKS);
    // Tab from the button before reaches the slider once it is enabled.
    slider.EnableWindow(true);
    EXPECT_EQ(GetNextDlgTabItem(dialog, before, FALSE), slider.GetSafeHwnd());

    // Kept when not asked to destroy it.
    TQCustomSliderCtrl second;
    ASSERT_TRUE(second.ReplaceDialogItem(dialog, 12, false));
    EXPECT_TRUE(IsWindow(after));
    EXPECT_EQ(GetWindow(after, GW_HWNDNEXT), second.GetSafeHwnd());
    slider.DestroyWindow();
    second.DestroyWindow();
    DestroyWindow(dialog);
}

// The helper finds its window when the object is also a window, and gives null when it is not.
class HelperDialog : public CWnd, public TQDialogHelper {};
class NotAWindow : public TQDialogHelper {};

TEST_F(SliderTest, DialogHelperShowsHidesAndLinesUpControls) {
    HelperDialog page;
    ASSERT_TRUE(page.CreateEx(0, OwnWindowClass("SliderTestPage"), "", WS_CHILD | WS_VISIBLE,
                              RECT{0, 0, 400, 200}, parent, 7));
    EXPECT_EQ(page.GetHelperWindow(), page.GetSafeHwnd());
    EXPECT_EQ(page.GetHelperWindowHandle(), page.GetSafeHwnd());
    EXPECT_EQ(NotAWindow().GetHelperWindow(), nullptr);

    HWND c[3];
    // Three statics at x 100, 150 and 200, y 100, of sizes 30 x 10, 31 x 11 and 32 x 12, with ids
    // 20 to 22.
    for (int i = 0; i < 3; ++i)
        c[i] = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 100 + i * 50, 100, 30 + i,
                               10 + i, page, reinterpret_cast<HMENU>(INT_PTR(20 + i)),
                               GetModuleHandleA(nullptr), nullptr);
    // The list ends at 0; 99 matches no control and is skipped, so c[1] stays visible.
    const int ids[] = {20, 99, 22, 0};
    page.ShowControls(ids, false);
    EXPECT_FALSE(IsWindowVisible(c[0]));
    EXPECT_TRUE(IsWindowVisible(c[1]));
    EXPECT_FALSE(IsWindowVisible(c[2]));
    page.ShowControls(ids, true);
    EXPECT_TRUE(IsWindowVisible(c[2]));

    auto rectOf = [&](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    // Stacked upwards, 22 x 22 each, as the main dialog does.
    const HWND column[] = {c[0], c[1], nullptr};
    // The first control keeps its place and takes the 22 x 22 size; each next goes one height
    // above, so c[1]'s top is 100 - 22 = 78.
    TQDialogHelper::ArrangeControls(22, 22, 0, 0, 0.0, -1.0, column);
    EXPECT_EQ(rectOf(c[0]).left, 100);
    EXPECT_EQ(rectOf(c[0]).top, 100);
    EXPECT_EQ(rectOf(c[0]).bottom, 122);
    EXPECT_EQ(rectOf(c[1]).left, 100);
    EXPECT_EQ(rectOf(c[1]).top, 78);
    // Leftwards keeping their own sizes.
    const HWND row[] = {c[2], c[0], nullptr};
    // Sizes of -1 keep each control's own; c[2] stays at 200 and c[0] goes one of c[2]'s widths to
    // its left, 200 - 32 = 168.
    TQDialogHelper::ArrangeControls(-1, -1, 0, 0, -1.0, 0.0, row);
    EXPECT_EQ(rectOf(c[0]).left, 200 - 32);  // one width of the control before it
    EXPECT_EQ(rectOf(c[0]).top, 100);
    const HWND none[] = {nullptr};
    // A list holding only the terminator moves nothing.
    TQDialogHelper::ArrangeControls(22, 22, 0, 0, 1.0, 0.0, none);
    page.DestroyWindow();
}

// Each pass builds a slider with automatic ticks, an edit box and a labelled tick, destroys it
// mid-press, then puts a plug-in slider through a Ctrl wheel and a double click; after a thousand
// passes the live counts must match the start.
TEST_F(SliderTest, ThousandCyclesGiveEverythingBack) {
    const LiveCounts before = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        auto slider = std::make_unique<TQCustomSliderCtrl>(
            TQCustomSliderCtrl::kAutomaticTicks | TQCustomSliderCtrl::kWithEditBox, 3);
        slider->SetColorScheme(&scheme);
        slider->SetRange(0, 20);
        slider->AddTick(10, kTickMarkAbove | kTickLabelBelow, 5, "10");
        ASSERT_TRUE(
            slider->Create({.parent = parent, .rect = RECT{20, 20, 320, 90}, .id = kSliderId}));
        HWND box = slider->EditBoxWindow();
        UpdateWindow(*slider);
        SendKey(*slider, VK_RIGHT);
        const TQRect track = slider->Model().Track();
        SendMessageA(*slider, WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(track.right - 2, track.top + 2));
        UpdateWindow(*slider);
        slider.reset();  // with the timer and the capture held
        ASSERT_FALSE(IsWindow(box));

        VexaSliderCtrl plugin;
        plugin.SetRange(-255, 255);
        plugin.AddTick(0, kTickMarkAbove | kTickMarkBelow, 5);
        ASSERT_TRUE(
            plugin.Create({.parent = parent, .rect = RECT{20, 100, 320, 120}, .id = kSliderId}));
        UpdateWindow(plugin);
        SendMessageA(plugin, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), 0);
        // The double click arrives without a preceding press, as only a message.
        SendMessageA(plugin, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(plugin, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        UpdateWindow(plugin);
    }
    Pump(10);
    EXPECT_EQ(CurrentLiveCounts(), before) << FormatLiveCounts(CurrentLiveCounts());
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
