// The control base in real windows under Wine: mouse routing into press,
// click and drag operations, cancel by Escape and by a lost capture, key
// repeats, the off-screen buffer following the size, reports to the parent,
// auto-scroll, the shared drawing routines, and nothing left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlDrawing.h"
#include "LiveCounts.h"
#include "TQControlBase.h"
#include "TQControlPopup.h"
#include "WindowTestSupport.h"

namespace {
// Records what reaches the parent.
class RecordingParent : public CWnd {
public:
    // Holds each report from the control in arrival order, as "notify id code" or "command id
    // code".
    std::vector<std::string> log;
    RecordingParent() {
        CreateEx(0, OwnWindowClass("TestParent"), "parent", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 400, 300}, nullptr, 0);
    }
    ~RecordingParent() override { DestroyWindow(); }

protected:
    // Returns true so the message counts as handled.
    bool OnNotify(const NMHDR& h, LRESULT&) override {
        log.push_back("notify " + std::to_string(h.idFrom) + " " + std::to_string(int(h.code)));
        return true;
    }
    bool OnCommand(int id, int code, HWND) override {
        log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return true;
    }
};

// Records every operation of the base as a word.
class Recorder : public TQControlBase {
public:
    // Each entry is an operation name followed by the client point passed in, for example "ldown
    // 5,5".
    std::vector<std::string> ops;
    std::vector<std::string> keys;
    int draws = 0;
    SIZE lastDrawSize{};
    ~Recorder() override { DestroyWindow(); }

protected:
    void Note(const char* what, POINT p) {
        ops.push_back(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnLeftButtonDown(POINT p, UINT) override { Note("ldown", p); }
    void OnLeftClick(POINT p, UINT) override { Note("lclick", p); }
    void OnLeftDoubleClick(POINT p, UINT) override { Note("ldouble", p); }
    void OnLeftDragStart(POINT p, UINT) override { Note("lstart", p); }
    void OnLeftDrag(POINT p, UINT) override { Note("ldrag", p); }
    void OnLeftDragEnd(POINT p, UINT) override { Note("lend", p); }
    void OnLeftDragCancel(POINT p, UINT) override { Note("lcancel", p); }
    void OnRightButtonDown(POINT p, UINT) override { Note("rdown", p); }
    void OnRightClick(POINT p, UINT) override { Note("rclick", p); }
    // Forwards to the base as well, so whatever the base does with a key still happens while the
    // call is recorded.
    void OnKeyDown(UINT key, UINT previous, UINT system) override {
        keys.push_back("down " + std::to_string(key) + " " + std::to_string(previous) + " " +
                       std::to_string(system));
        TQControlBase::OnKeyDown(key, previous, system);
    }
    void OnChar(UINT ch, UINT previous, UINT system) override {
        keys.push_back("char " + std::to_string(ch) + " " + std::to_string(previous) + " " +
                       std::to_string(system));
    }
    // Fills the whole client area with one colour, so a test can check the far corner pixel. It
    // records the size to show that the buffer follows a resize.
    void Draw(HDC dc) override {
        ++draws;
        const RECT r = ClientRect();
        lastDrawSize = SIZE{r.right, r.bottom};
        FillSolid(dc, r, RGB(200, 10, 10));
    }
};

// Members are built in declaration order, so the parent exists before the control is created under
// it, and the control is destroyed first. The control sits at 10,10, is 100 x 50 and has id 77.
struct Fixture {
    RecordingParent parent;
    Recorder control;
    Fixture() { control.Create({.parent = parent, .rect = RECT{10, 10, 110, 60}, .id = 77}); }
};

TEST(ControlBase, PressAndReleaseInPlaceIsOneClick) {
    Fixture f;
    // The press takes the mouse capture, which the release must give back.
    SendMessageA(f.control, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(GetCapture(), HWND(f.control));
    SendMessageA(f.control, WM_MOUSEMOVE, MK_LBUTTON,
                 At(5 + GetSystemMetrics(SM_CXDRAG), 5));  // not beyond
    SendMessageA(f.control, WM_LBUTTONUP, 0, At(6, 5));
    EXPECT_EQ(f.control.ops, (std::vector<std::string>{"ldown 5,5", "lclick 6,5"}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(f.control.CaptureCountValue(), 0);
}

// The drag start is reported at the press point 5,5, before the first drag at the move point.
// Right-button messages during a left drag produce nothing. A point left of the client area
// arrives as a negative x, -3.
TEST(ControlBase, DragsStartBeyondTheThresholdAndIgnoreOtherButtons) {
    Fixture f;
    SendMessageA(f.control, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    SendMessageA(f.control, WM_MOUSEMOVE, MK_LBUTTON, At(20, 5));
    SendMessageA(f.control, WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, At(21, 5));  // ignored
    SendMessageA(f.control, WM_RBUTTONUP, MK_LBUTTON, At(21, 5));                 // ignored
    SendMessageA(f.control, WM_MOUSEMOVE, MK_LBUTTON, At(-3, 70));  // outside: negative
    SendMessageA(f.control, WM_LBUTTONUP, 0, At(-3, 70));
    EXPECT_EQ(f.control.ops, (std::vector<std::string>{"ldown 5,5", "lstart 5,5", "ldrag 20,5",
                                                       "ldrag -3,70", "lend -3,70"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ControlBase, EscapeOrALostCaptureCancelsADrag) {
    // The same sequence runs twice: once ended by Escape, once by a capture taken away by another
    // window.
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "capture lost");
        Fixture f;
        // Escape with no press active records nothing.
        SendMessageA(f.control, WM_KEYDOWN, VK_ESCAPE, 1);  // no drag: nothing
        SendMessageA(f.control, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        SendMessageA(f.control, WM_MOUSEMOVE, MK_LBUTTON, At(30, 5));
        if (byEscape)
            SendMessageA(f.control, WM_KEYDOWN, VK_ESCAPE, 1);
        else
            SetCapture(f.parent);                             // another window takes the mouse
        SendMessageA(f.control, WM_LBUTTONUP, 0, At(30, 5));  // no longer active: nothing
        // The cancel is reported at the press point 5,5, not at the last drag point 30,5.
        EXPECT_EQ(f.control.ops, (std::vector<std::string>{"ldown 5,5", "lstart 5,5", "ldrag 30,5",
                                                           "lcancel 5,5"}));
        f.control.ops.clear();
        EXPECT_LE(f.control.CaptureCountValue(), 0);  // a lost capture may leave it at -1
        EXPECT_EQ(f.control.ActiveButton(), MouseButton::None);
        // In the lost-capture case this frees the parent's capture, so the next press can take it.
        ReleaseCapture();
        // The next press captures again.
        SendMessageA(f.control, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        EXPECT_EQ(GetCapture(), HWND(f.control));
        EXPECT_EQ(f.control.CaptureCountValue(), 1);
        SendMessageA(f.control, WM_LBUTTONUP, 0, At(5, 5));
    }
}

// A control that tells no end from another overrides only the press end; the
// base brings it every way a left press ends.
class PressEndRecorder : public TQControlBase {
public:
    std::vector<std::string> ends;
    ~PressEndRecorder() override { DestroyWindow(); }

protected:
    void OnLeftPressEnd(POINT p, UINT, bool cancelled) override {
        ends.push_back(std::string(cancelled ? "cancelled " : "released ") + std::to_string(p.x) +
                       "," + std::to_string(p.y));
    }
};

// Each case uses a fresh parent and control, so ends must hold exactly the one entry for that
// case. "press cancelled" shows that Escape ends even a press that never became a drag, again at
// the press point.
TEST(ControlBase, EveryEndOfALeftPressReachesThePressEnd) {
    struct Case {
        const char* name;
        bool drag;
        bool escape;  // else released at 30,6 (or 6,5 without the drag)
        const char* heard;
    };
    const Case cases[] = {
        {"click", false, false, "released 6,5"},
        {"drag released", true, false, "released 30,6"},
        {"drag cancelled", true, true, "cancelled 5,5"},
        {"press cancelled", false, true, "cancelled 5,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        PressEndRecorder control;
        control.Create({.parent = parent, .rect = RECT{10, 10, 110, 60}, .id = 78});
        SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        if (c.drag) SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, At(30, 6));
        if (c.escape) SendMessageA(control, WM_KEYDOWN, VK_ESCAPE, 1);
        SendMessageA(control, WM_LBUTTONUP, 0, c.drag ? At(30, 6) : At(6, 5));
        EXPECT_EQ(control.ends, (std::vector<std::string>{c.heard}));
        EXPECT_EQ(GetCapture(), nullptr);
        // The middle and right buttons keep their own, empty, operations.
        SendMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
        SendMessageA(control, WM_RBUTTONUP, 0, At(5, 5));
        // Right-button presses and releases add nothing to ends.
        EXPECT_EQ(control.ends.size(), 1u);
    }
}

TEST(ControlBase, KeysRepeatWithThePreviousStateOnlyFirst) {
    Fixture f;
    // The lParam gives repeat count 3 with bit 30, the previous-state bit, set. The expectation
    // shows three calls for 'A' (65), with previous 1 only on the first. F10 (121) by
    // WM_SYSKEYDOWN arrives with system 1. The repeat count 2 on 'x' (120) gives two char calls.
    SendMessageA(f.control, WM_KEYDOWN, 'A', 3 | (1 << 30));
    SendMessageA(f.control, WM_SYSKEYDOWN, VK_F10, 1);
    SendMessageA(f.control, WM_CHAR, 'x', 2);
    EXPECT_EQ(f.control.keys,
              (std::vector<std::string>{"down 65 1 0", "down 65 0 0", "down 65 0 0", "down 121 0 1",
                                        "char 120 0 0", "char 120 0 0"}));
}

TEST(ControlBase, PaintsThroughABufferThatFollowsTheSize) {
    Fixture f;
    UpdateWindow(f.control);
    EXPECT_GE(f.control.draws, 1);
    EXPECT_EQ(f.control.lastDrawSize.cx, 100);
    {
        ClientDC dc(f.control);
        // 99,49 is the last pixel of the 100 x 50 client area, so red there means the buffer
        // covered the whole client.
        EXPECT_EQ(GetPixel(dc, 99, 49), RGB(200, 10, 10));
    }
    // Only the size changes, to 150 x 70. The next paint must draw at the new size, and the pixel
    // 149,69 confirms it.
    SetWindowPos(f.control, nullptr, 0, 0, 150, 70, SWP_NOMOVE | SWP_NOZORDER);
    UpdateWindow(f.control);
    EXPECT_EQ(f.control.lastDrawSize.cx, 150);
    EXPECT_EQ(f.control.lastDrawSize.cy, 70);
    ClientDC dc(f.control);
    EXPECT_EQ(GetPixel(dc, 149, 69), RGB(200, 10, 10));
    // The background is never erased underneath: no flicker.
    EXPECT_EQ(SendMessageA(f.control, WM_ERASEBKGND, WPARAM(dc.Get()), 0), 1);
}

TEST(ControlBase, ReportsToTheParentAndHandsOutIds) {
    Fixture f;
    // The expected log shows NotifyParent(101) arriving as notify code 101, CommandParent(9) as
    // command code 9 and ClickParent as command code 0, each with the control's id 77.
    f.control.NotifyParent(101);
    f.control.CommandParent(9);
    f.control.ClickParent();
    EXPECT_EQ(f.parent.log,
              (std::vector<std::string>{"notify 77 101", "command 77 9", "command 77 0"}));
    // Successive calls count up by one, from 555 in this test.
    EXPECT_EQ(f.control.NextId(), 555);
    EXPECT_EQ(f.control.NextId(), 556);
    // The control asks a dialog only for characters.
    EXPECT_EQ(SendMessageA(f.control, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS);
}

TEST(ControlBase, AutoScrollMovesTheBarWhileTheDragHoldsTheEdge) {
    // GetCursorInClient is overridden so that auto-scroll sees the cursor held at 98,20, inside
    // the right margin of the 100-wide client, whatever the real mouse does.
    class Scroller : public Recorder {
    public:
        POINT cursor{98, 20};  // inside the right margin
        POINT GetCursorInClient() override { return cursor; }
    };
    RecordingParent parent;
    Scroller s;
    s.enabled = true;
    s.settings.horizontalSpeed = 100;  // units per second
    ASSERT_TRUE(s.Create({.parent = parent,
                          .rect = RECT{0, 0, 100, 60},
                          .id = 5,
                          .style = kVisibleChild | WS_HSCROLL}));
    // In field order: size, mask, range 0 to 1000, page 100, position 10.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 1000, 100, 10, 0};
    SetScrollInfo(s, SB_HORZ, &info, FALSE);
    SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, At(50, 20));
    SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, At(98, 20));  // drag starts: auto-scroll on
    EXPECT_TRUE(s.Active());
    // At 100 units a second, 550 ms should move the bar about 55 units. The bounds of 40 to 80
    // above the start leave room for timer granularity.
    Pump(550);
    info.fMask = SIF_POS;
    GetScrollInfo(s, SB_HORZ, &info);
    EXPECT_GE(info.nPos, 10 + 30);  // about 10 units a tick
    EXPECT_LE(info.nPos, 10 + 70);
    SendMessageA(s, WM_LBUTTONUP, 0, At(98, 20));
    EXPECT_FALSE(s.Active());
    // Release stops auto-scroll, and its timer must be gone.
    EXPECT_EQ(CurrentLiveCounts().timers, 0);
}

TEST(ControlBase, BordersKeepOutOfSmallRectangles) {
    RecordingParent parent;
    ClientDC screen(parent);
    MemoryDC dc(screen);
    // Draws into a 20 x 20 memory bitmap filled with RGB(1,2,3), so any pixel still that colour
    // was untouched.
    BitmapOwner bitmap(CreateCompatibleBitmap(screen, 20, 20));
    SelectedObject selected(dc, bitmap.Get());
    const RECT all{0, 0, 20, 20};
    FillSolid(dc, all, RGB(1, 2, 3));
    ColorScheme s{};
    s.shadow = RGB(100, 0, 0);
    s.highlight = RGB(0, 100, 0);
    s.darkShadow = RGB(0, 0, 100);
    s.light = RGB(50, 50, 0);
    DrawBorder(dc, 1, RECT{0, 0, 3, 10}, s);  // 3 wide: nothing
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
    // On a 10 x 10 rectangle, the outer ring is shadow at top-left (5,5) and highlight at
    // bottom-right (14,14, since right and bottom are exclusive). The inner ring is darkShadow at
    // 6,6 and light at 13,13. The centre 8,8 is left alone.
    DrawBorder(dc, 1, RECT{5, 5, 15, 15}, s);  // sunken
    EXPECT_EQ(GetPixel(dc, 5, 5), s.shadow);
    EXPECT_EQ(GetPixel(dc, 14, 14), s.highlight);
    EXPECT_EQ(GetPixel(dc, 6, 6), s.darkShadow);
    EXPECT_EQ(GetPixel(dc, 13, 13), s.light);
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(1, 2, 3));
}

TEST(ControlBase, NothingOutlivesTheControlOverAThousandCycles) {
    RecordingParent parent;
    const LiveCounts start = CurrentLiveCounts();
    // The width varies from 50 to 56 with i % 7, so the buffer is built at several sizes. Two
    // iterations in three destroy the control mid-drag, still holding capture and timer, so the
    // destructor must free both.
    for (int i = 0; i < 1000; ++i) {
        Recorder c;
        c.enabled = true;
        ASSERT_TRUE(c.Create({.parent = parent, .rect = RECT{0, 0, 50 + i % 7, 30}, .id = 9})) << i;
        UpdateWindow(c);
        SendMessageA(c, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        SendMessageA(c, WM_MOUSEMOVE, MK_LBUTTON, At(40, 5));  // dragging, capture and timer held
        if (i % 3 == 0) SendMessageA(c, WM_LBUTTONUP, 0, At(40, 5));
    }
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}

// A drop-down whose popup is a plain window of 120 x 80 and whose choice is a number.
class NumberDropDown : public TQControlPopup {
public:
    // restored counts RestoreChoice calls, and popupMoves counts moves routed to the popup.
    int choice = 1, restored = 0, popupMoves = 0;
    CWnd popup;
    NumberDropDown() {
        // The popup is created hidden, with no WS_VISIBLE and no owner, so it appears only when
        // the drop-down opens it.
        popup.CreateEx(WS_EX_TOOLWINDOW, OwnWindowClass("TestPopup"), "", WS_POPUP,
                       RECT{0, 0, 120, 80}, nullptr, 0);
    }
    ~NumberDropDown() override { DestroyWindow(); }

protected:
    HWND PopupWindow() override { return popup; }
    void RestoreChoice() override { ++restored; }
    void OnPopupMouseMove(POINT, UINT) override { ++popupMoves; }
    void OnPopupKey(UINT key) override {
        if (key == VK_DOWN) ++choice;
    }
};

TEST(ControlPopup, OpensAcceptsAndCancelsWithTheParentTold) {
    const LiveCounts start = CurrentLiveCounts();
    {
        RecordingParent parent;
        NumberDropDown d;
        ASSERT_TRUE(d.Create({.parent = parent,
                              .rect = RECT{10, 10, 110, 32},
                              .id = 12,
                              .style = kVisibleChild | WS_TABSTOP}));
        // Closed, the control asks only for arrow keys. Open, it asks for all keys, so Return and
        // Escape reach it.
        EXPECT_EQ(SendMessageA(d, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
        SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON, At(50, 10));  // opens
        SendMessageA(d, WM_LBUTTONUP, 0, At(50, 10));
        ASSERT_TRUE(d.IsOpen());
        EXPECT_TRUE(IsWindowVisible(d.popup));
        EXPECT_EQ(GetCapture(), HWND(d));  // kept past the release while open
        EXPECT_EQ(SendMessageA(d, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
        RECT control{}, popup{};
        GetWindowRect(d, &control);
        GetWindowRect(d.popup, &popup);
        EXPECT_EQ(popup.left, control.left);
        EXPECT_EQ(popup.top, control.bottom);
        SendMessageA(d, WM_MOUSEMOVE, 0, At(20, 40));  // over the popup
        EXPECT_GE(d.popupMoves, 1);
        SendMessageA(d, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageA(d, WM_KEYDOWN, VK_RETURN, 1);  // accepts
        EXPECT_FALSE(d.IsOpen());
        EXPECT_EQ(d.choice, 2);
        EXPECT_EQ(GetCapture(), nullptr);

        SendMessageA(d, WM_KEYDOWN, VK_DOWN, 1);  // closed: the down arrow opens
        EXPECT_TRUE(d.IsOpen());
        SendMessageA(d, WM_KEYDOWN, VK_ESCAPE, 1);  // cancels
        EXPECT_EQ(d.restored, 1);

        // A press outside: inside the popup accepts, elsewhere cancels.
        SendMessageA(d, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON,
                     At(30, 60));  // in the popup (below the control)
        SendMessageA(d, WM_LBUTTONUP, 0, At(30, 60));
        SendMessageA(d, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON, At(300, -5));  // nowhere
        SendMessageA(d, WM_LBUTTONUP, 0, At(300, -5));
        EXPECT_EQ(d.restored, 2);
        // The log shows code 7 at each open, 9 then 1 at each accept, and 10 at each cancel. The
        // first accept is by Return and the second by a press in the popup. The first cancel is by
        // Escape and the second by a press outside both windows. Accepting leaves restored
        // unchanged.
        EXPECT_EQ(parent.log, (std::vector<std::string>{
                                  "command 12 7", "command 12 9", "command 12 1", "command 12 7",
                                  "command 12 10", "command 12 7", "command 12 9", "command 12 1",
                                  "command 12 7", "command 12 10"}));
        // Destroyed while open: the capture goes with it.
        SendMessageA(d, WM_KEYDOWN, VK_DOWN, 1);
        EXPECT_EQ(GetCapture(), HWND(d));
    }
    // Destroying the control while it is open must give back the capture. The live counts must
    // return to where they started.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}

TEST(ControlPopup, StaysOnTheScreenNearItsEdges) {
    RecordingParent parent;
    // The parent's top-left is moved 100 px from the right edge of the screen and 40 px from the
    // bottom. The 80-high popup then has no room below the control, and its 120 px width does not
    // fit to the right of the control's left edge.
    SetWindowPos(parent, nullptr, GetSystemMetrics(SM_CXSCREEN) - 100,
                 GetSystemMetrics(SM_CYSCREEN) - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    NumberDropDown d;
    ASSERT_TRUE(d.Create({.parent = parent, .rect = RECT{0, 5, 90, 27}, .id = 3}));
    d.Open();
    RECT control{}, popup{};
    GetWindowRect(d, &control);
    GetWindowRect(d.popup, &popup);
    EXPECT_EQ(popup.bottom, control.top);  // above: no room below
    EXPECT_LE(popup.right, GetSystemMetrics(SM_CXSCREEN));
    d.Close(false);
}
}  // namespace
