// The gradient strip in a real window under Wine: picking and dragging a
// handle with real input and what the parent hears, Escape during a drag, the
// hover cursor, the painted handles and strip after reversing, adding and
// removing, and nothing left behind after many cycles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveCounts.h"
#include "VexaGradientControl.h"
#include "WindowTestSupport.h"

namespace {
constexpr int kId = 1009;

class RecordingParent : public CWnd {
public:
    std::vector<int> codes;
    RecordingParent() {
        CreateEx(0, OwnWindowClass("GradientTestParent"), "parent", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 460, 140}, nullptr, 0);
    }
    ~RecordingParent() override { DestroyWindow(); }

protected:
    bool OnNotify(const NMHDR& h, LRESULT&) override {
        if (h.idFrom == kId) codes.push_back(int(h.code));
        return true;
    }
};

Gradient Handles(std::initializer_list<GradientHandle> handles) {
    Gradient g{};
    for (const GradientHandle& h : handles) g.handles[g.handleCount++] = h;
    return g;
}

// A 400 x 60 client area: the handle area is (8, 8) - (392, 52).
struct Fixture {
    RecordingParent parent;
    VexaGradientControl control;
    explicit Fixture(const Gradient& g) {
        control.Create({.parent = parent, .rect = RECT{20, 20, 420, 80}, .id = kId});
        control.SetGradient(g);
        SetForegroundWindow(parent);
        UpdateWindow(control);
        Pump(30);
    }
    POINT Screen(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(control, &p);
        return p;
    }
    void MoveTo(int x, int y) {
        SendMouseInput(MOUSEEVENTF_MOVE, Screen(x, y));
        Pump(20);
    }
    void Button(bool down) {
        SendMouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        Pump(20);
    }
    COLORREF Pixel(int x, int y) const {
        InvalidateRect(control, nullptr, FALSE);
        UpdateWindow(control);
        ClientDC dc(control);
        return GetPixel(dc.Get(), x, y);
    }
};

void ExpectHandles(const Gradient& actual, std::initializer_list<GradientHandle> expected) {
    ASSERT_EQ(actual.handleCount, int(expected.size()));
    int i = 0;
    for (const GradientHandle& h : expected) {
        EXPECT_NEAR(actual.handles[i].position, h.position, 1e-12) << "handle " << i;
        EXPECT_NEAR(actual.handles[i].opacity, h.opacity, 1e-12) << "handle " << i;
        ++i;
    }
}

constexpr COLORREF kHandleFill = RGB(33, 110, 137);
constexpr COLORREF kWhite = RGB(255, 255, 255);
}  // namespace

TEST(GradientControl, AHandleDraggedPastItsNeighbourKeepsFollowingThePointer) {
    Fixture f(Handles({{0.25, 0.5}, {0.5, 0.5}, {1.0, 0.0}}));
    // Handle 0 is at (104, 30); pressed 2 pixels off its point.
    f.MoveTo(106, 31);
    f.Button(true);
    EXPECT_EQ(f.parent.codes, (std::vector<int>{103}));
    f.MoveTo(150, 31);
    f.MoveTo(298, 31);  // the handle at 296: position 0.75, past the one at 0.5
    f.Button(false);
    ExpectHandles(f.control.GetGradient(), {{0.5, 0.5}, {0.75, 0.5}, {1.0, 0.0}});
    // Picked, begun, one report per move, ended.
    EXPECT_EQ(f.parent.codes, (std::vector<int>{103, 100, 101, 101, 102}));
    // The selection stayed on index 0, now the other handle: it is drawn
    // white, the dragged one in the handle colour.
    EXPECT_EQ(f.control.GetSelectedHandle(), 0);
    EXPECT_EQ(f.Pixel(200, 30), kWhite);
    EXPECT_EQ(f.Pixel(296, 30), kHandleFill);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(GradientControl, PressesAwayFromHandlesMoveNothingAndEscapeEndsQuietly) {
    Fixture f(Handles({{0.0, 1.0}, {1.0, 0.0}}));
    // Empty space: no pick, and a drag from there moves nothing; only its
    // end is reported.
    f.MoveTo(200, 45);
    f.Button(true);
    f.MoveTo(240, 45);
    f.Button(false);
    EXPECT_EQ(f.parent.codes, (std::vector<int>{102}));
    f.parent.codes.clear();
    ExpectHandles(f.control.GetGradient(), {{0.0, 1.0}, {1.0, 0.0}});

    // Escape stops a drag where the last move left it, without code 102.
    f.MoveTo(8, 8);
    f.Button(true);
    f.MoveTo(104, 8);
    SetFocus(f.control);
    SendKeyInput(VK_ESCAPE, false);
    SendKeyInput(VK_ESCAPE, true);
    Pump(30);
    f.MoveTo(200, 8);
    f.Button(false);
    ExpectHandles(f.control.GetGradient(), {{0.25, 1.0}, {1.0, 0.0}});
    EXPECT_EQ(f.parent.codes, (std::vector<int>{103, 100, 101}));
    EXPECT_EQ(f.control.CaptureCountValue(), 0);
}

TEST(GradientControl, TheMoveCursorShowsOverHandlesOnly) {
    Fixture f(Handles({{0.5, 0.5}}));
    const HCURSOR move = LoadCursorA(nullptr, IDC_SIZEALL);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    struct Case {
        int x, y;
        HCURSOR expected;
    } cases[] = {{200, 30, move}, {60, 30, arrow}, {203, 33, move}, {204, 30, arrow}};
    for (const Case& c : cases) {
        f.MoveTo(c.x, c.y);
        EXPECT_EQ(GetCursor(), c.expected) << c.x << "," << c.y;
    }
}

TEST(GradientControl, ReverseAddAndRemoveRepaintTheStrip) {
    // Opaque on the left: the strip's corner is black, then white checkerboard
    // once reversed. The selected last handle becomes the first.
    Fixture f(Handles({{0.0, 1.0}, {1.0, 0.0}}));
    f.control.SetSelectedHandle(1);
    EXPECT_EQ(f.Pixel(0, 2), RGB(0, 0, 0));
    f.control.ReverseGradient();
    ExpectHandles(f.control.GetGradient(), {{0.0, 0.0}, {1.0, 1.0}});
    EXPECT_EQ(f.control.GetSelectedHandle(), 0);
    EXPECT_EQ(f.Pixel(0, 2), kWhite);
    EXPECT_EQ(f.Pixel(8, 52), kWhite);  // the selected handle at (0, 0)

    // As the page does: a copy with a handle added, then one removed.
    Gradient copy = f.control.GetGradient();
    copy.AddHandle();
    f.control.SetGradient(copy);
    EXPECT_EQ(f.Pixel(200, 30), kHandleFill);
    f.control.SetSelectedHandle(2);
    copy.RemoveHandle(2);
    f.control.SetGradient(copy);
    EXPECT_EQ(f.control.GetSelectedHandle(), 1);  // pulled back to the new last one
    EXPECT_EQ(f.Pixel(200, 30), kWhite);
}

TEST(GradientControl, ManyCyclesLeaveNothingBehind) {
    RecordingParent parent;
    const LiveCounts start = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        VexaGradientControl control;
        ASSERT_TRUE(control.Create({.parent = parent, .rect = RECT{20, 20, 420, 80}, .id = kId}));
        control.SetGradient(Handles({{0.0, 1.0}, {0.5, 0.25}, {1.0, 0.0}}));
        UpdateWindow(control);
        SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 8));
        SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, At(60, 20));
        if (i % 2) SendMessageA(control, WM_LBUTTONUP, 0, At(60, 20));
        // Every other cycle ends mid-drag, holding the capture.
        control.ReverseGradient();
        UpdateWindow(control);
    }
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
    EXPECT_EQ(GetCapture(), nullptr);
}
