// The item grid and its drop-down form in real windows under Wine: layout and
// bars, the mouse, keys and wheel with what the parent hears, hot tracking,
// Escape and the list's height and place, and nothing left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveCounts.h"
#include "TQGridControlPopup.h"
#include "WindowTestSupport.h"

namespace {
// Real input at a screen point: a move, then optionally a left click.
void MouseAt(POINT screen, bool click) {
    // Scales a pixel coordinate to the 0..65535 range used by absolute input, rounding up, in
    // 64-bit arithmetic. For example, x = 1 on an 800-pixel-wide screen gives (65536 + 799) / 800
    // = 82.
    auto absolute = [](int v, int size) {
        return LONG((std::int64_t(v) * 65536 + size - 1) / size);
    };
    INPUT in[3]{};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    in[0].mi.dx = absolute(screen.x, GetSystemMetrics(SM_CXSCREEN));
    in[0].mi.dy = absolute(screen.y, GetSystemMetrics(SM_CYSCREEN));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Only the move is sent unless click is true; with a click, the button goes down and then up
    // at the point just moved to.
    SendInput(click ? 3 : 1, in, sizeof(INPUT));
    // Pump lets the queued input reach the windows before the caller checks their state.
    Pump(60);
}

// Records each notification, command and vertical-scroll message it receives as a string, so tests
// can compare the exact sequence the parent heard.
class RecordingParent : public CWnd {
public:
    std::vector<std::string> log;
    explicit RecordingParent(RECT r = RECT{0, 0, 400, 300}) {
        CreateEx(0, OwnWindowClass("GridTestParent"), "parent", WS_POPUP | WS_VISIBLE, r, nullptr,
                 0);
    }
    ~RecordingParent() override { DestroyWindow(); }

protected:
    // Every handler returns true, so the message counts as handled once it is logged.
    bool OnNotify(const NMHDR& h, LRESULT&) override {
        log.push_back("notify " + std::to_string(h.idFrom) + " " + std::to_string(int(h.code)));
        return true;
    }
    bool OnCommand(int id, int code, HWND) override {
        log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return true;
    }
    bool OnVScroll(int code, int, HWND) override {
        log.push_back("vscroll " + std::to_string(code));
        return true;
    }
};

using Log = std::vector<std::string>;

// A one-column grid 100 x 100 at (10, 10) with 16-pixel cells.
struct GridFixture {
    RecordingParent parent;
    TQGridControl grid;
    // The style, the 16-pixel cell height and the items are all set before Create.
    explicit GridFixture(int items, std::uint32_t style = kGridNotify) {
        grid.SetStyle(style);
        grid.SetCellHeight(0, 16);
        for (int i = 0; i < items; ++i) grid.AddItem("item " + std::to_string(i));
        grid.Create({.parent = parent,
                     .rect = RECT{10, 10, 110, 110},
                     .id = 20,
                     .style = kVisibleChild | WS_TABSTOP});
        // Flushes any pending paint before the test inspects the window.
        UpdateWindow(grid);
    }
};

TEST(ItemGrid, VerticalBarComesWithTheItemsThatDoNotFit) {
    GridFixture f(3);
    EXPECT_EQ(f.grid.Model().RowCount(), 3);
    // Three 16-pixel rows take 48 pixels and fit in 100, so there is either no bar or a hidden
    // one.
    EXPECT_TRUE(f.grid.VerticalBar() == nullptr || !IsWindowVisible(*f.grid.VerticalBar()));
    for (int i = 3; i < 8; ++i) f.grid.AddItem("more " + std::to_string(i));
    UpdateWindow(f.grid);
    TQCustomScrollBar* bar = f.grid.VerticalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(*bar));
    EXPECT_TRUE(IsWindowEnabled(*bar));
    EXPECT_EQ(GetDlgCtrlID(*bar), 10);
    // With eight rows, maximum is the last row index, 7, and page is the number of whole rows that
    // fit: 100 / 16 = 6.
    EXPECT_EQ(bar->Model().info.maximum, 7);
    EXPECT_EQ(bar->Model().info.page, 6u);
    RECT r{};
    GetWindowRect(*bar, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));

    // A program selection scrolls but tells nobody.
    f.grid.SetSelection(7);
    // Selecting row 7 scrolls just far enough to show it as the last of six visible rows, so the
    // first row is 7 - 6 + 1 = 2.
    EXPECT_EQ(f.grid.Model().FirstRow(), 2);
    EXPECT_EQ(bar->GetPos(), 2);
    // The bar's own arrow scrolls the grid back.
    SendMessageA(*bar, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 3));
    SendMessageA(*bar, WM_LBUTTONUP, 0, At(5, 3));
    EXPECT_EQ(f.grid.Model().FirstRow(), 1);
    EXPECT_TRUE(f.parent.log.empty());

    EnableWindow(f.grid, FALSE);
    UpdateWindow(f.grid);
    // Disabling the grid disables its bar as well.
    EXPECT_FALSE(IsWindowEnabled(*bar));
}

TEST(ItemGrid, ClicksAndDragsSelectAndReportOnce) {
    GridFixture f(4);
    // y = 20 falls in the second 16-pixel row, item 1.
    SendMessageA(f.grid, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));  // item 1
    EXPECT_EQ(f.grid.GetSelection(), 1);
    SendMessageA(f.grid, WM_LBUTTONUP, 0, At(20, 20));
    // The selection changes on the press and is reported on the release, as id 20 with code 1.
    EXPECT_EQ(f.parent.log, Log{"command 20 1"});

    // Dragging follows the pointer; the end reports once.
    SendMessageA(f.grid, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    // y = 40 and y = 56 are rows 2 and 3, since 56 / 16 = 3.
    SendMessageA(f.grid, WM_MOUSEMOVE, MK_LBUTTON, At(20, 40));
    SendMessageA(f.grid, WM_MOUSEMOVE, MK_LBUTTON, At(20, 56));
    EXPECT_EQ(f.grid.GetSelection(), 3);
    SendMessageA(f.grid, WM_LBUTTONUP, 0, At(20, 56));
    EXPECT_EQ(f.parent.log, (Log{"command 20 1", "command 20 1"}));

    // Escape during a drag puts the selection back, silently.
    SendMessageA(f.grid, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 56));
    // y = 5 is row 0. Escape then restores row 3, and the log size stays 2 because nothing new is
    // reported.
    SendMessageA(f.grid, WM_MOUSEMOVE, MK_LBUTTON, At(20, 5));
    EXPECT_EQ(f.grid.GetSelection(), 0);
    SendMessageA(f.grid, WM_KEYDOWN, VK_ESCAPE, 1);
    SendMessageA(f.grid, WM_LBUTTONUP, 0, At(20, 5));
    EXPECT_EQ(f.grid.GetSelection(), 3);
    EXPECT_EQ(f.parent.log.size(), 2u);

    // Below the last item: the selection is cleared, and that is a change.
    SendMessageA(f.grid, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 90));
    SendMessageA(f.grid, WM_LBUTTONUP, 0, At(20, 90));
    EXPECT_EQ(f.grid.GetSelection(), -1);
    EXPECT_EQ(f.parent.log.size(), 3u);

    // After the style is cleared, a real selection change (from -1 to 0) is still made but not
    // sent.
    f.grid.SetStyle(0);  // without the notify style nothing is sent
    SendMessageA(f.grid, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 5));
    SendMessageA(f.grid, WM_LBUTTONUP, 0, At(20, 5));
    EXPECT_EQ(f.grid.GetSelection(), 0);
    EXPECT_EQ(f.parent.log.size(), 3u);
}

TEST(ItemGrid, KeysMoveInsideTheGridOnly) {
    GridFixture f(3);
    // The grid asks the dialog for arrow keys only.
    EXPECT_EQ(SendMessageA(f.grid, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    // A letter key with nothing selected selects item 0 and sends no report.
    SendMessageA(f.grid, WM_KEYDOWN, 'A', 1);  // nothing selected: item 0, silently
    EXPECT_EQ(f.grid.GetSelection(), 0);
    EXPECT_TRUE(f.parent.log.empty());
    SendMessageA(f.grid, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(f.grid, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(f.grid.GetSelection(), 2);
    EXPECT_EQ(f.parent.log, (Log{"command 20 1", "command 20 1"}));
    // At the last of three rows, in a single column, none of these keys changes the selection or
    // sends a report.
    for (UINT key : {VK_DOWN, VK_RIGHT, VK_LEFT, VK_NEXT}) SendMessageA(f.grid, WM_KEYDOWN, key, 1);
    EXPECT_EQ(f.grid.GetSelection(), 2);
    EXPECT_EQ(f.parent.log.size(), 2u);
}

TEST(ItemGrid, WheelScrollsByWholeNotchesAndIsAlwaysHandled) {
    GridFixture f(20);
    // WM_MOUSEWHEEL carries a screen position, so the client point is converted first.
    POINT screen{50, 50};
    ClientToScreen(f.grid, &screen);
    // Two notches down scroll two rows, and the message returns 1.
    EXPECT_EQ(SendMessageA(f.grid, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)),
                           At(screen.x, screen.y)),
              1);
    EXPECT_EQ(f.grid.Model().FirstRow(), 2);
    EXPECT_EQ(f.grid.VerticalBar()->GetPos(), 2);
    // Ten notches up would go past the top, so the first row stops at 0.
    SendMessageA(f.grid, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(10 * WHEEL_DELTA)),
                 At(screen.x, screen.y));
    EXPECT_EQ(f.grid.Model().FirstRow(), 0);
}

TEST(ItemGrid, EmptyGridsAndStaleSelectionsAreHarmless) {
    GridFixture f(5);
    f.grid.SetSelection(4);
    // Clearing the grid also clears the stale selection of 4.
    f.grid.RemoveAll();
    EXPECT_EQ(f.grid.GetSelection(), -1);
    UpdateWindow(f.grid);
    // Keys, the wheel and a click on an empty grid must change nothing and report nothing.
    for (UINT key : {UINT(VK_DOWN), UINT(VK_UP), UINT(VK_RIGHT), UINT('A')})
        SendMessageA(f.grid, WM_KEYDOWN, key, 1);
    EXPECT_EQ(SendMessageA(f.grid, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), At(60, 60)),
              1);
    SendMessageA(f.grid, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    SendMessageA(f.grid, WM_LBUTTONUP, 0, At(20, 20));
    EXPECT_EQ(f.grid.HitTest(POINT{20, 20}), -1);
    EXPECT_EQ(f.grid.GetSelection(), -1);
    EXPECT_TRUE(f.parent.log.empty());

    // An empty font measure: cells of no width.
    TQGridControl g;
    // With a column width of 0, no point lies inside a cell.
    g.SetCellWidth(0, 0);
    g.AddItem("x");
    ASSERT_TRUE(g.Create({.parent = f.parent, .rect = RECT{120, 10, 200, 60}, .id = 21}));
    UpdateWindow(g);
    EXPECT_EQ(g.HitTest(POINT{5, 5}), -1);
}

TEST(ItemGrid, SelectedCellIsPaintedInTheSelectionColours) {
    GridFixture f(3);
    // The scheme is static so the pointer given to SetColorScheme stays valid. Its colours are
    // picked to be unlike each other.
    static const ColorScheme scheme = [] {
        ColorScheme s = PluginDialogColorScheme();
        s.selection = RGB(200, 0, 0);
        s.window = RGB(0, 0, 200);
        return s;
    }();
    f.grid.SetColorScheme(&scheme);
    f.grid.SetSelection(1);
    UpdateWindow(f.grid);
    ClientDC dc(f.grid);
    // Row 1 spans y 16 to 31, and x = 98 lies near the right edge, away from the text.
    EXPECT_EQ(GetPixel(dc, 98, 17), scheme.selection);  // inside item 1's cell, right of its text
    EXPECT_EQ(GetPixel(dc, 98, 1), scheme.window);
    // Three rows end at y = 48, so y = 80 is empty background.
    EXPECT_EQ(GetPixel(dc, 98, 80), scheme.window);  // below the items
}

// A drop-down 120 x 22 at (10, 10); 16-pixel list cells.
struct DropFixture {
    RecordingParent parent;
    TQGridControlPopup drop;
    // A parent rectangle can be passed, which lets one test place the field near a screen corner.
    explicit DropFixture(int items, RECT parentRect = RECT{0, 0, 400, 300}) : parent(parentRect) {
        drop.List().SetCellHeight(0, 16);
        for (int i = 0; i < items; ++i) drop.AddItem("mode " + std::to_string(i));
        drop.Create({.parent = parent,
                     .rect = RECT{10, 10, 130, 32},
                     .id = 30,
                     .style = kVisibleChild | WS_TABSTOP});
        SetFocus(drop);
    }
    RECT ListRect() {
        RECT r{};
        GetWindowRect(drop.List(), &r);
        return r;
    }
    // A point of the list's client area in the field's coordinates.
    LPARAM InList(int x, int y) {
        POINT p{x, y};
        MapWindowPoints(drop.List(), drop, &p, 1);
        return At(p.x, p.y);
    }
};

TEST(DropDownGrid, ListHeightStopsAfterTheItemCrossing200Pixels) {
    struct Case {
        int items, height;
    } cases[] = {{3, 50}, {40, 210}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        DropFixture f(c.items);
        // Down on a closed field opens the list.
        SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);
        ASSERT_TRUE(f.drop.IsOpen());
        const RECT r = f.ListRect(), field = [&] {
            RECT x{};
            GetWindowRect(f.drop, &x);
            return x;
        }();
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(r.right - r.left, 120);
        EXPECT_EQ(r.left, field.left);
        EXPECT_EQ(r.top, field.bottom);
        // A bar appears only when the list cuts rows off.
        EXPECT_EQ(
            f.drop.List().VerticalBar() != nullptr && IsWindowVisible(*f.drop.List().VerticalBar()),
            c.items == 40);
        SendMessageA(f.drop, WM_KEYDOWN, VK_ESCAPE, 1);
    }
}

TEST(DropDownGrid, HotTrackingThenEscapeRestoresAndReportsCancel) {
    DropFixture f(5);
    f.drop.SetSelection(1);
    // A press and release on the field opens the list.
    SendMessageA(f.drop, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 10));  // opens
    SendMessageA(f.drop, WM_LBUTTONUP, 0, At(20, 10));
    ASSERT_TRUE(f.drop.IsOpen());
    // y = 40 is row 2 and y = 70 is row 4; hovering selects the row under the pointer.
    SendMessageA(f.drop, WM_MOUSEMOVE, 0, f.InList(30, 40));  // item 2
    EXPECT_EQ(f.drop.GetSelection(), 2);
    SendMessageA(f.drop, WM_MOUSEMOVE, 0, f.InList(30, 70));  // item 4
    EXPECT_EQ(f.drop.GetSelection(), 4);
    // A point off the list keeps the last tracked item.
    SendMessageA(f.drop, WM_MOUSEMOVE, 0, f.InList(30, 300));  // off the list: kept
    EXPECT_EQ(f.drop.GetSelection(), 4);
    SendMessageA(f.drop, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(f.drop.IsOpen());
    EXPECT_EQ(f.drop.GetSelection(), 1);
    // The parent hears two commands, code 7 when the list opens and code 10 at Escape.
    EXPECT_EQ(f.parent.log, (Log{"command 30 7", "command 30 10"}));
}

TEST(DropDownGrid, ArrowsEnterAndClicksAccept) {
    DropFixture f(5);
    f.drop.SetSelection(0);
    // The first Down only opens the list; the next two move the selection from 0 to 2.
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);  // opens
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);  // moves in the list
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(f.drop.GetSelection(), 2);
    SendMessageA(f.drop, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(f.drop.GetSelection(), 2);
    // A press on an item with no move before it takes that item.
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);
    // The press at y = 60 lands on row 3 with no move before it.
    SendMessageA(f.drop, WM_LBUTTONDOWN, MK_LBUTTON, f.InList(10, 60));  // item 3
    SendMessageA(f.drop, WM_LBUTTONUP, 0, f.InList(10, 60));
    EXPECT_FALSE(f.drop.IsOpen());
    EXPECT_EQ(f.drop.GetSelection(), 3);
    // Each open-and-accept cycle reports codes 7, 9 and 1 in that order, so two cycles give six
    // entries.
    EXPECT_EQ(f.parent.log, (Log{"command 30 7", "command 30 9", "command 30 1", "command 30 7",
                                 "command 30 9", "command 30 1"}));
    // No mouse capture is left behind after the list closes.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(DropDownGrid, LosingTheFocusCancels) {
    DropFixture f(5);
    f.drop.SetSelection(0);
    // A second child window that the focus can move to.
    CWnd other;
    other.CreateEx(0, OwnWindowClass("GridTestOther"), "", WS_CHILD | WS_VISIBLE,
                   RECT{200, 200, 220, 220}, f.parent, 99);
    SetActiveWindow(f.parent);
    SetFocus(f.drop);
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);
    ASSERT_TRUE(f.drop.IsOpen());
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);
    // Moving the focus away closes the list and restores the selection held before it opened.
    SetFocus(other);
    EXPECT_FALSE(f.drop.IsOpen());
    EXPECT_EQ(f.drop.GetSelection(), 0);
    EXPECT_EQ(f.parent.log.back(), "command 30 10");
}

TEST(DropDownGrid, RealPointerOpensTracksAndChooses) {
    DropFixture f(6);
    SetForegroundWindow(f.parent);
    SetFocus(f.drop);
    f.drop.SetSelection(0);
    POINT field{60, 10};
    ClientToScreen(f.drop, &field);
    // Real input is used here; the release after the opening press leaves the list open.
    MouseAt(field, true);  // opens; the release keeps it open
    ASSERT_TRUE(f.drop.IsOpen());
    EXPECT_EQ(GetCapture(), HWND(f.drop));
    // y = 72 is the middle of row 4, which spans 64 to 79.
    POINT item{30, 16 * 4 + 8};  // item 4, through the capture
    ClientToScreen(f.drop.List(), &item);
    // The move reaches the list through the field's capture and selects row 4.
    MouseAt(item, false);
    EXPECT_EQ(f.drop.GetSelection(), 4);
    MouseAt(item, true);
    EXPECT_FALSE(f.drop.IsOpen());
    EXPECT_EQ(f.drop.GetSelection(), 4);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(f.parent.log, (Log{"command 30 7", "command 30 9", "command 30 1"}));
}

TEST(DropDownGrid, OpensOnTheScreenNearTheBottomRightCorner) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // The parent fills the last 100 x 45 pixels of the screen, so the 210-pixel list cannot open
    // below the field.
    DropFixture f(40, RECT{w - 100, h - 45, w, h});
    SendMessageA(f.drop, WM_KEYDOWN, VK_DOWN, 1);
    ASSERT_TRUE(f.drop.IsOpen());
    const RECT r = f.ListRect();
    // Only on-screen bounds are checked, not which side of the field the list opens on.
    EXPECT_LE(r.right, w);
    EXPECT_LE(r.bottom, h);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    SendMessageA(f.drop, WM_KEYDOWN, VK_ESCAPE, 1);
}

TEST(ItemGrid, ThousandCyclesGiveEverythingBack) {
    // Baseline counts, compared after all the cycles.
    const LiveCounts start = CurrentLiveCounts();
    {
        RecordingParent parent;
        for (int i = 0; i < 1000; ++i) {
            {
                TQGridControl grid;
                for (int k = 0; k < 12; ++k) grid.AddItem("item " + std::to_string(k));
                grid.Create({.parent = parent, .rect = RECT{0, 0, 100, 80}, .id = 5});
                UpdateWindow(grid);
                // A press with no release leaves the grid holding the capture when it is
                // destroyed.
                SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON,
                             At(10, 10));  // destroyed holding the capture
                SendMessageA(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), At(20, 20));
            }
            {
                TQGridControlPopup drop;
                for (int k = 0; k < 3; ++k) drop.AddItem("mode " + std::to_string(k));
                drop.Create({.parent = parent, .rect = RECT{0, 100, 100, 122}, .id = 6});
                SendMessageA(drop, WM_KEYDOWN, VK_DOWN, 1);
                UpdateWindow(drop.List());
                // Odd cycles close the list with Escape; even cycles destroy it while it is open.
                if (i % 2)
                    SendMessageA(drop, WM_KEYDOWN, VK_ESCAPE, 1);  // else destroyed while open
            }
            // The capture must be released after every cycle, whichever way it ended.
            ASSERT_EQ(GetCapture(), nullptr) << i;
        }
    }
    // Every count must be back to its starting value once the windows are gone.
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}
}  // namespace
