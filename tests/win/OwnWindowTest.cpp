// Windows of our own classes under Wine: bound from WM_NCCREATE, the typed
// message virtuals, reflected notifications, and the owners of GDI objects,
// device contexts, timers and capture giving everything back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GdiOwners.h"
#include "LiveCounts.h"
#include "Wnd.h"
#include "WindowTestSupport.h"

namespace {
// A colour unlike the default ones, so reading it back at (50, 30) shows that OnPaint's fill
// reached the screen; the 100 x 60 popup has no frame, so its client area is the whole window.
constexpr COLORREF kFill = RGB(10, 200, 30);

class ProbeWindow : public CWnd {
public:
    std::vector<std::string> seen;
    int paints = 0, timers = 0, reflected = 0, commands = 0;
    int lastRepeat = 0;
    POINT lastDown{-1, -1};
    WindowTimer timer;
    MouseCapture capture;

    // The window goes while the members its handlers use are still there.
    ~ProbeWindow() override { DestroyWindow(); }

    bool Create(HWND parent = nullptr, DWORD style = WS_POPUP | WS_VISIBLE, UINT id = 0) {
        return CreateEx(0, OwnWindowClass("Probe"), "probe", style, RECT{20, 20, 120, 80}, parent,
                        id);
    }

protected:
    // Records the two non-client messages that arrive before WM_CREATE, then forwards every
    // message, these included, to the base, so the typed handlers still see them.
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_NCCREATE) seen.push_back("nccreate");
        if (msg == WM_NCCALCSIZE) seen.push_back("nccalcsize");
        return CWnd::HandleMessage(msg, wp, lp, result);
    }
    bool OnCreate(const CREATESTRUCTA&) override {
        seen.push_back("create");
        return true;
    }
    // The owners go in reverse order: the pen is deselected first, then deleted, then the brush is
    // deleted, and the paint ends last, so nothing selected into the DC is deleted while in use.
    bool OnPaint() override {
        ++paints;
        PaintDC dc(m_hWnd);
        BrushOwner brush(CreateSolidBrush(kFill));
        const RECT r = ClientRect();
        FillRect(dc, &r, brush.Get());
        // A pen selected and restored on the way out, as the controls draw.
        PenOwner pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        SelectedObject selected(dc, pen.Get());
        return true;
    }
    // Erases nothing, so the pixel read back comes only from the fill in OnPaint.
    bool OnEraseBackground(HDC) override { return true; }
    // Any button takes the capture, but only a left press updates lastDown; the test's right press
    // is never followed by an up, so the capture is still held when the window goes.
    bool OnMouseDown(MouseButton b, UINT, POINT p) override {
        if (b == MouseButton::Left) lastDown = p;
        seen.push_back(b == MouseButton::Left    ? "ldown"
                       : b == MouseButton::Right ? "rdown"
                                                 : "mdown");
        capture.Take(m_hWnd);
        return true;
    }
    bool OnMouseUp(MouseButton, UINT, POINT) override {
        seen.push_back("up");
        capture.Release();
        return true;
    }
    bool OnCaptureChanged(HWND) override {
        capture.Lost();
        return true;
    }
    // The base passes the repeat count from the low word of lParam, so sending lParam 3 gives 3.
    bool OnKeyDownMessage(UINT vk, int repeat, UINT) override {
        seen.push_back("key " + std::to_string(vk));
        lastRepeat = repeat;
        return true;
    }
    bool OnTimer(UINT_PTR) override {
        ++timers;
        return true;
    }
    bool OnCommand(int, int, HWND) override {
        ++commands;
        return true;
    }
    // The return value decides whether the parent's OnCommand also runs: BN_CLICKED is taken, and
    // any other code is declined.
    bool OnReflectedCommand(int code) override {
        reflected += code == BN_CLICKED;
        return code == BN_CLICKED;
    }
};

TEST(OwnWindow, CreatedPaintedClickedAndDestroyed) {
    const LiveCounts start = CurrentLiveCounts();
    HWND hwnd = nullptr;
    {
        ProbeWindow w;
        ASSERT_TRUE(w.Create());
        hwnd = w;
        // The handle maps back to the very object that created it.
        EXPECT_EQ(CWnd::FromHandle(hwnd), &w);
        ASSERT_GE(w.seen.size(), 3u);
        EXPECT_EQ(w.seen[0], "nccreate");  // bound before the first message we care about
        EXPECT_EQ(w.seen[1], "nccalcsize");
        EXPECT_EQ(w.seen[2], "create");
        EXPECT_EQ(CurrentLiveCounts().windows, start.windows + 1);

        // The new visible window is invalid, so UpdateWindow delivers WM_PAINT at once, before the
        // pixel is read.
        UpdateWindow(w);
        EXPECT_GE(w.paints, 1);
        {
            ClientDC dc(w);
            EXPECT_EQ(GetPixel(dc, 50, 30), kFill);
        }

        // MAKELPARAM puts x = 5 in the low word and y = 7 in the high word.
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
        EXPECT_EQ(w.lastDown.x, 5);
        EXPECT_EQ(w.lastDown.y, 7);
        EXPECT_EQ(GetCapture(), hwnd);
        // The capture owner is counted while it holds the mouse.
        EXPECT_EQ(CurrentLiveCounts().captures, start.captures + 1);
        SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(5, 7));
        EXPECT_EQ(GetCapture(), nullptr);
        SendMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
        SendMessageA(w, WM_KEYDOWN, VK_RIGHT, 3);  // repeat count 3
        EXPECT_EQ(w.lastRepeat, 3);

        // Timer id 7 every 10 ms; 100 ms of pumping allows about ten ticks, and the test asks for
        // only two.
        ASSERT_TRUE(w.timer.Start(w, 7, 10));
        Pump(100);
        EXPECT_GE(w.timers, 2);
        // Timer ticks only bump a counter and add nothing to seen, so the key press is still its
        // last entry.
        EXPECT_EQ(w.seen.back(), "key " + std::to_string(VK_RIGHT));
        // Destroyed with the timer running and the mouse captured (the right
        // button is still down): the owners give both back.
        EXPECT_EQ(GetCapture(), hwnd);
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // Equal counts mean the window, timer, capture and GDI objects were all given back.
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}

TEST(OwnWindow, ChildNotificationsReachTheChildFirst) {
    ProbeWindow parent, child;
    ASSERT_TRUE(parent.Create());
    // The child gets id 42 and the parent's handle; WM_COMMAND then goes to the parent carrying
    // the child's handle in lParam.
    ASSERT_TRUE(child.Create(parent, WS_CHILD | WS_VISIBLE, 42));
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(42, BN_CLICKED),
                 reinterpret_cast<LPARAM>(HWND(child)));
    EXPECT_EQ(child.reflected, 1);
    EXPECT_EQ(parent.commands, 0);  // the child took it
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(42, EN_CHANGE),
                 reinterpret_cast<LPARAM>(HWND(child)));
    EXPECT_EQ(parent.commands, 1);  // declined by the child, so the parent's
}

// The same base name gives the same pointer on every call, and the registered name embeds this
// module's handle as printed by %p.
TEST(OwnWindow, ClassNamesAreRegisteredOncePerModule) {
    const char* a = OwnWindowClass("Probe");
    const char* b = OwnWindowClass("Probe");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    char module[32];
    std::snprintf(module, sizeof module, "%p", static_cast<void*>(GetModuleHandleA(nullptr)));
    EXPECT_NE(std::string(a).find(module), std::string::npos) << a;
    EXPECT_NE(std::string(a), std::string(OwnWindowClass("Other")));
}

TEST(OwnWindow, NothingOutlivesItsOwnerOverAThousandCycles) {
    const LiveCounts start = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        ProbeWindow w;
        ASSERT_TRUE(w.Create()) << i;
        // Forcing a paint each cycle runs the DC, brush, pen and selection owners in OnPaint.
        InvalidateRect(w, nullptr, FALSE);
        UpdateWindow(w);
        {
            ClientDC screen(w);
            MemoryDC memory(screen);
            BitmapOwner bitmap(CreateCompatibleBitmap(screen, 8, 8));
            // Declared last, so it is destroyed first: the memory DC gets its own bitmap back
            // before the bitmap and then the DC are deleted.
            SelectedObject selected(memory, bitmap.Get());
            BitBlt(screen, 0, 0, 8, 8, memory, 0, 0, SRCCOPY);
        }
        // The loop never pumps messages, so this timer never fires; only its teardown is checked.
        w.timer.Start(w, 1, 1000);
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));  // captured, never released
        // Odd cycles destroy the window before the object's destructor runs, and even cycles leave
        // it to the destructor, so the final counts check both paths.
        if (i % 2) DestroyWindow(w);  // destroyed before the object, or by it
    }
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}
}  // namespace
