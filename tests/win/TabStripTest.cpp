// The tab strip in real windows under Wine: selection by mouse and keys, the
// questions the parent answers (rename, drag, drop), the rename box, scrolling
// a strip whose tabs do not fit, tabs on the left, a few painted pixels, and
// nothing left behind after a thousand strips destroyed in every state.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LiveCounts.h"
#include "TQDragTabCtrl.h"
#include "TQTabRenameEdit.h"
#include "WindowTestSupport.h"

namespace {
// One notification as the parent saw it; equality compares all three fields, so comparing vectors
// of notes checks the whole sequence, in order.
struct Note {
    int code, tab, position;
    bool operator==(const Note& o) const {
        return code == o.code && tab == o.tab && position == o.position;
    }
};
// Lets gtest print a Note as {code, tab, position} when an expectation on notes fails.
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{" << n.code << ", " << n.tab << ", " << n.position << "}";
}

// Records the strip's notifications and answers its questions from a table
// (0 for anything not in it).
class TabParent : public CWnd {
public:
    // Every notification in arrival order; tests clear it to check only what follows.
    std::vector<Note> notes;
    // Answer per notification code; OnNotify returns 0 for codes not in the map.
    std::map<int, LRESULT> answers;
    TabParent() {
        CreateEx(0, OwnWindowClass("TabStripTestParent"), "tabs", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 500, 300}, nullptr, 0);
        // Puts the parent in the foreground so that focus checks and real input from SendInput can
        // reach the strip and its rename box.
        SetForegroundWindow(m_hWnd);
    }
    ~TabParent() override { DestroyWindow(); }
    // Answers 1 to 101, 104 and 105: in the tests below, 101 is asked before a rename, 104 before
    // a drag starts and 105 for each drop position.
    void AllowAll() { answers = {{101, 1}, {104, 1}, {105, 1}}; }
    // Only the codes, for tests where the tab and position carried by each note do not matter.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Note& n : notes) codes.push_back(n.code);
        return codes;
    }

protected:
    // Records every notification with the strip's tab and position, answers from the table and
    // returns true so the notification counts as handled.
    bool OnNotify(const NMHDR& h, LRESULT& result) override {
        const auto& n = reinterpret_cast<const TabStripNotification&>(h);
        notes.push_back({int(h.code), n.tab, n.position});
        const auto it = answers.find(int(h.code));
        result = it == answers.end() ? 0 : it->second;
        return true;
    }
};

// Control ID of the strip; the rename-box test expects the box's own ID to be 10 as well.
constexpr UINT kStripId = 10;

// Four tabs in a strip 400 x 120 at (10, 10), style 2, tab height 20.
struct Fixture {
    // Declared before the strip so that it exists when the strip is created as its child.
    TabParent parent;
    TQDragTabCtrl strip;
    // Style and tab height are set before Create; tabs are then appended one by one at TabCount(),
    // so names keep their order.
    explicit Fixture(std::uint32_t style = 2,
                     std::vector<std::string> names = {"Gradients", "Nature", "Stone", "Sky"},
                     RECT where = RECT{10, 10, 410, 130}) {
        strip.SetStyle(style);
        strip.SetTabHeight(20);
        EXPECT_TRUE(strip.Create(WS_TABSTOP, where, parent, kStripId));
        for (const std::string& n : names) strip.InsertTab(strip.TabCount(), n);
    }
    // Centre of tab index in client coordinates: the model's tab rectangle is converted with
    // ToClient, then both axes are halved with integer division.
    POINT Middle(int index) const {
        const TQRect r = strip.Model().ToClient(strip.Model().Tabs()[std::size_t(index)].tab);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Messages are sent, not posted, so the strip has handled each one before the call returns and
    // its state can be checked at once.
    void Press(POINT p) { SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, At(p.x, p.y)); }
    void Release(POINT p) { SendMessageA(strip, WM_LBUTTONUP, 0, At(p.x, p.y)); }
    // Press then release at the same point, joined by the comma operator.
    void Click(POINT p) { Press(p), Release(p); }
    // Carries MK_LBUTTON, as a move during a drag does.
    void Move(POINT p) { SendMessageA(strip, WM_MOUSEMOVE, MK_LBUTTON, At(p.x, p.y)); }
    // lParam 1 is a repeat count of one.
    void Key(UINT vk) { SendMessageA(strip, WM_KEYDOWN, vk, 1); }
    // First letter of each tab in order; the default tabs give "GNSS".
    std::string Order() const {
        std::string s;
        for (const StripTab& t : strip.Model().Tabs()) s += t.text.substr(0, 1);
        return s;
    }
};

// Program changes clamp to the valid range without telling the parent: with three tabs, 7 becomes
// 2 and -3 becomes 0.
TEST(TabStrip, FirstTabIsSelectedAndSetSelectionIsClampedSilently) {
    Fixture f(2, {"Gradients"});
    EXPECT_EQ(f.strip.GetSelection(), 0);
    f.strip.InsertTab(1, "Nature");
    f.strip.InsertTab(2, "Stone");
    EXPECT_EQ(f.strip.GetSelection(), 0);
    f.strip.SetSelection(7);
    EXPECT_EQ(f.strip.GetSelection(), 2);
    f.strip.SetSelection(-3);
    EXPECT_EQ(f.strip.GetSelection(), 0);
    EXPECT_TRUE(f.parent.notes.empty());
    char title[32] = {};
    GetWindowTextA(f.strip, title, sizeof title);
    EXPECT_STREQ(title, "TQDragTabCtrl");
}

// With no tabs the selection stays -1 even after SetSelection(3), no input sends a note or opens a
// rename box, and the first inserted tab becomes selected.
TEST(TabStrip, AStripWithoutTabsTakesInputAndPaintsQuietly) {
    Fixture f(2 | kTabRenameOnClick, {});
    f.parent.AllowAll();
    f.strip.SetSelection(3);
    EXPECT_EQ(f.strip.GetSelection(), -1);
    f.Click({20, 10});
    f.Press({20, 10});
    f.Move({80, 10});
    f.Release({80, 10});
    for (UINT vk : {VK_RIGHT, VK_LEFT, VK_HOME, VK_END, VK_F2}) f.Key(vk);
    // One wheel notch away from the user, at a point inside the tab row.
    SendMessageA(f.strip, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(20, 20));
    UpdateWindow(f.strip);
    EXPECT_TRUE(f.parent.notes.empty());
    EXPECT_FALSE(f.strip.Renaming());
    f.strip.InsertTab(0, "Gradients");
    EXPECT_EQ(f.strip.GetSelection(), 0);
}

// A click on the tab already selected sends nothing; selections report the tab with position -1,
// and keys at either end of the row send nothing.
TEST(TabStrip, OnlyAPressOnAnotherTabOrAKeyReportsASelection) {
    Fixture f;
    f.Click(f.Middle(0));  // already selected
    EXPECT_TRUE(f.parent.notes.empty());
    f.Click(f.Middle(2));
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{100, 2, -1}}));
    EXPECT_EQ(f.strip.GetSelection(), 2);
    f.parent.notes.clear();
    f.Key(VK_RIGHT);
    f.Key(VK_RIGHT);  // at the end: nothing more
    f.Key(VK_HOME);
    f.Key(VK_LEFT);  // at the start: nothing more
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{100, 3, -1}, {100, 0, -1}}));
    // DLGC_WANTARROWS makes the dialog manager pass arrow keys to the strip instead of moving
    // focus between controls.
    EXPECT_EQ(f.strip.DialogCode() & DLGC_WANTARROWS, UINT(DLGC_WANTARROWS));
}

// The parent answers 0 to every question, so each request is asked and refused: the click and
// double-click each ask 101, the drag asks 104 once and, being refused, never asks 105, and F2
// asks 101.
TEST(TabStrip, AParentThatAnswersNothingAllowsSelectionOnly) {
    Fixture f(2 | kTabRenameOnClick | kTabRenameOnDouble);
    f.Click(f.Middle(0));  // click on the selected tab: asks to rename
    SendMessageA(f.strip, WM_LBUTTONDBLCLK, MK_LBUTTON, At(f.Middle(0).x, f.Middle(0).y));
    f.Press(f.Middle(0));
    f.Move(f.Middle(3));
    f.Release(f.Middle(3));
    f.Key(VK_F2);  // the keyboard's way to rename asks too
    EXPECT_EQ(f.parent.Codes(), (std::vector<int>{101, 101, 104, 101}));
    EXPECT_FALSE(f.strip.Renaming());
    EXPECT_EQ(f.Order(), "GNSS");
    EXPECT_EQ(f.strip.GetSelection(), 0);
}

// Drop positions count the gaps before removal: G N S S with G dropped at gap 3 (between the two S
// tabs) becomes N S G S, so the tab lands at index 2.
TEST(TabStrip, DraggingTheFirstTabToPositionThreeLeavesItAtTwo) {
    Fixture f;
    f.parent.AllowAll();
    const POINT from = f.Middle(0), over = f.Middle(2);
    f.Press(from);
    f.Move({from.x - 8, from.y});  // past the drag threshold, still left of tab 0's middle
    f.Move({over.x + 5, over.y});  // the second half of tab 2: position 3
    EXPECT_TRUE(f.strip.TabDragging());
    EXPECT_EQ(f.strip.DropPositionNow(), 3);
    f.Release({over.x + 5, over.y});
    // 104 asks to drag, 105 asks for each new drop position (0 after the first small move, 3 after
    // the second) and once more at release, and 106 ends the drop.
    EXPECT_EQ(
        f.parent.notes,
        (std::vector<Note>{{104, 0, -1}, {105, 0, 0}, {105, 0, 3}, {105, 0, 3}, {106, 0, 3}}));
    EXPECT_EQ(f.Order(), "NSGS");
    EXPECT_EQ(f.strip.GetSelection(), 2);  // the moved tab stays selected
    EXPECT_FALSE(f.strip.TabDragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

// The parent allows the drag but refuses every drop position; each case gets a fresh fixture. The
// press on tab 1 selects it (100) before the drag starts.
TEST(TabStrip, ARefusedDropOrACancelledDragMovesNothing) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Escape" : "refused");
        Fixture f;
        f.parent.answers = {{104, 1}, {105, 0}};
        const POINT from = f.Middle(1), to = f.Middle(3);
        f.Press(from);
        f.Move({to.x + 5, to.y});
        if (cancel) f.Key(VK_ESCAPE);
        f.Release({to.x + 5, to.y});
        // Escape ends the drag before the release, so no last 105 and no 107 are sent; a refused
        // drop asks 105 again at release, then sends 107.
        EXPECT_EQ(f.parent.Codes(), cancel ? (std::vector<int>{100, 104, 105})
                                           : (std::vector<int>{100, 104, 105, 105, 107}));
        EXPECT_EQ(f.Order(), "GNSS");
        EXPECT_EQ(f.strip.GetSelection(), 1);
        EXPECT_FALSE(f.strip.TabDragging());
    }
}

TEST(TabStrip, RenameBoxAcceptsOnEnterOrFocusLossAndCancelsOnEscape) {
    struct Case {
        const char* name;
        UINT endKey;  // 0: the focus moves away
        const char* text;
        int code;
    } cases[] = {{"Enter", VK_RETURN, "Rocks", 102},
                 {"focus lost", 0, "Rocks", 102},
                 {"Escape", VK_ESCAPE, "Stone", 103}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(2 | kTabRenameOnClick);
        f.parent.AllowAll();
        f.Click(f.Middle(2));  // selects
        f.Click(f.Middle(2));  // on the selected tab: rename
        ASSERT_TRUE(f.strip.Renaming());
        TQTabRenameEdit* box = f.strip.RenameBox();
        EXPECT_EQ(GetDlgCtrlID(*box), 10);
        EXPECT_EQ(GetFocus(), HWND(*box));
        EXPECT_EQ(box->Text(), "Stone");
        // The caret goes to the end and five backspaces remove "Stone" before "Rocks" is typed.
        SendMessageA(*box, WM_KEYDOWN, VK_END, 1);
        for (int i = 0; i < 5; ++i) SendMessageA(*box, WM_CHAR, VK_BACK, 1);
        for (char ch : std::string("Rocks")) SendMessageA(*box, WM_CHAR, WPARAM(ch), 1);
        if (c.endKey)
            SendMessageA(*box, WM_KEYDOWN, c.endKey, 1);
        else
            SetFocus(f.parent);
        // Processes pending messages so that the box can finish ending and be freed.
        Pump(0);
        EXPECT_FALSE(f.strip.Renaming());
        EXPECT_EQ(f.strip.Model().Tabs()[2].text, c.text);
        // Select, ask to rename, then 102 when the new text is kept or 103 when Escape restores
        // "Stone".
        EXPECT_EQ(f.parent.Codes(), (std::vector<int>{100, 101, c.code}));
        EXPECT_EQ(FindWindowExA(f.strip, nullptr, nullptr, nullptr), nullptr);  // the box is gone
    }
}

// A thousand rename boxes: made, typed into, then ended by Enter, Escape or
// the focus moving on in turn, every owner count back where it started.
TEST(TabStrip, ThousandRenameBoxesLeaveNothing) {
    // Tab 1 is selected before the baseline is taken, so every click in the loop is on the
    // selected tab and opens a rename box.
    Fixture f(2 | kTabRenameOnClick);
    f.parent.AllowAll();
    f.Click(f.Middle(1));
    const LiveCounts start = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        f.Click(f.Middle(1));
        ASSERT_TRUE(f.strip.Renaming()) << i;
        HWND box = *f.strip.RenameBox();
        SendMessageA(box, WM_CHAR, 'a' + i % 26, 1);
        UpdateWindow(box);
        // i % 3 rotates through Enter, Escape and moving the focus to the parent.
        switch (i % 3) {
            case 0: SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1); break;
            case 1: SendMessageA(box, WM_KEYDOWN, VK_ESCAPE, 1); break;
            default: SetFocus(f.parent); break;
        }
        Pump(0);  // the box is freed once its own handler has returned
        ASSERT_FALSE(IsWindow(box)) << i;
        // Counts must match after every single box, not only at the end, so a leak shows the
        // iteration that caused it.
        ASSERT_EQ(CurrentLiveCounts(), start) << i << " " << FormatLiveCounts(CurrentLiveCounts());
    }
}

// A real double-click through SendInput: the only way to get one under Wine.
TEST(TabStrip, DoubleClickRenamesWhereTheStyleAndTheParentAllow) {
    Fixture f(2 | kTabRenameOnDouble);
    f.parent.AllowAll();
    Pump(50);
    POINT p = f.Middle(1);
    ClientToScreen(f.strip, &p);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    auto mouse = [&](DWORD flags) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        // Absolute input spans 0 to 65535 across the screen; rounding up keeps the point on its
        // pixel: with w = 1000 and x = 37, 2424.832 becomes 2425, which maps back to 37.003, while
        // 2424 would map back to 36.99.
        in.mi.dx = LONG(std::ceil(p.x * 65536.0 / w));
        in.mi.dy = LONG(std::ceil(p.y * 65536.0 / h));
        in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof in);
    };
    // The pointer is moved first and messages pumped, so both clicks land on tab 1 and can form
    // one double-click.
    mouse(MOUSEEVENTF_MOVE);
    Pump(30);
    for (int i = 0; i < 2; ++i) {
        mouse(MOUSEEVENTF_LEFTDOWN);
        mouse(MOUSEEVENTF_LEFTUP);
        Pump(30);
    }
    Pump(50);
    EXPECT_EQ(f.strip.GetSelection(), 1);
    ASSERT_TRUE(f.strip.Renaming());
    EXPECT_EQ(GetFocus(), HWND(*f.strip.RenameBox()));
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof key[0]);
    Pump(80);
    EXPECT_FALSE(f.strip.Renaming());
    // The first click selects tab 1, the double-click asks to rename and the real Escape key
    // cancels.
    EXPECT_EQ(f.parent.Codes(), (std::vector<int>{100, 101, 103}));
}

// Ten long names in a strip 300 pixels wide: arrows, wheel and keys reach all.
struct LongFixture : Fixture {
    // Ten long names in a strip 300 wide cannot all fit, so the scroll arrows appear.
    LongFixture()
        : Fixture(2,
                  {"Abstract patterns", "Bricks and walls", "Clouds and skies", "Desert sands",
                   "Exotic fabrics", "Forest floors", "Granite and marble", "Handmade papers",
                   "Industrial metals", "Jungle leaves"},
                  RECT{10, 10, 310, 100}) {}
    POINT Arrow(int which) const {
        const TQRect r = strip.Model().ArrowRect(which);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST(TabStrip, ArrowsScrollTheTabsAndEveryTabCanBeClicked) {
    LongFixture f;
    ASSERT_TRUE(f.strip.Model().ArrowsShown());
    EXPECT_EQ(f.strip.Model().ArrowState(0), kArrowDisabled);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Scroll with the next arrow until the tab lies whole before the arrows.
        for (int guard = 0; guard < 12; ++guard) {
            const TQRect r = f.strip.Model().Tabs()[std::size_t(i)].tab;
            if (r.left >= 0 && r.right <= f.strip.Model().VisibleRow().right) break;
            f.Click(f.Arrow(1));
        }
        f.Click(f.Middle(i));
        EXPECT_EQ(f.strip.GetSelection(), i);
    }
    EXPECT_EQ(f.strip.Model().ArrowState(1), kArrowDisabled);
    const int first = f.strip.Model().FirstVisible();
    f.Click(f.Arrow(0));
    EXPECT_EQ(f.strip.Model().FirstVisible(), first - 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // No timer may outlive a click on an arrow.
    EXPECT_EQ(CurrentLiveCounts().timers, 0);
}

TEST(TabStrip, HeldArrowRepeatsAndTheWheelScrolls) {
    LongFixture f;
    // The real pointer stays on the arrow: a held arrow repeats only there.
    POINT screen = f.Arrow(1);
    ClientToScreen(f.strip, &screen);
    // A held arrow repeats only while the real pointer stays on it, so the cursor itself is placed
    // there.
    SetCursorPos(screen.x, screen.y);
    Pump(50);
    f.Press(f.Arrow(1));
    // The press scrolls once at once; the repeats come later from a timer.
    EXPECT_EQ(f.strip.Model().FirstVisible(), 1);
    EXPECT_EQ(f.strip.Model().ArrowState(1), kArrowPressed);
    Pump(1500);  // past the first delay, then at the keyboard rate
    EXPECT_GT(f.strip.Model().FirstVisible(), 2);
    f.Release(f.Arrow(1));
    EXPECT_EQ(CurrentLiveCounts().timers, 0);
    // Twenty notches back scroll only as far as the first tab; then two notches forward move two
    // tabs. WORD() keeps the negative delta in the signed high word.
    SendMessageA(f.strip, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * 20), At(20, 20));
    EXPECT_EQ(f.strip.Model().FirstVisible(), 0);
    SendMessageA(f.strip, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)), At(20, 20));
    EXPECT_EQ(f.strip.Model().FirstVisible(), 2);
    EXPECT_TRUE(f.parent.notes.empty());  // scrolling selects nothing
}

TEST(TabStrip, KeysAndTheProgramScrollTheSelectedTabIntoView) {
    LongFixture f;
    f.Key(VK_END);
    const TQRect visible = f.strip.Model().VisibleRow();
    auto shown = [&](int i) {
        const TQRect r = f.strip.Model().Tabs()[std::size_t(i)].tab;
        return r.left >= visible.left && r.right <= visible.right;
    };
    EXPECT_EQ(f.strip.GetSelection(), 9);
    EXPECT_TRUE(shown(9));
    f.strip.SetSelection(0);
    EXPECT_TRUE(shown(0));
    for (int i = 1; i < 10; ++i) {
        f.Key(VK_RIGHT);
        EXPECT_TRUE(shown(i)) << i;
    }
    // End and nine Right presses give ten selection notes; SetSelection(0) adds none.
    EXPECT_EQ(f.parent.Codes(), std::vector<int>(10, 100));
}

TEST(TabStrip, TabsOnTheLeftAreHitDownTheSide) {
    Fixture f(2 | kTabsOnLeft, {"Gradients", "Nature", "Stone"}, RECT{10, 10, 210, 260});
    const TQRect row = f.strip.Model().ToClient(f.strip.Model().TabRow());
    // With tabs on the left, the tab row is a column as wide as the tab height (20) and as tall as
    // the strip (250).
    EXPECT_EQ(row, (TQRect{0, 0, 20, 250}));
    const POINT p = f.Middle(2);
    EXPECT_LT(p.x, 20);
    EXPECT_GT(p.y, f.Middle(1).y);
    f.Click(p);
    EXPECT_EQ(f.strip.GetSelection(), 2);
    f.Key(VK_UP);
    EXPECT_EQ(f.strip.GetSelection(), 1);
}

TEST(TabStrip, BodyEdgeOpensUnderTheSelectedTabAndTheDropMarkerShows) {
    // The strip is given a pointer to the scheme; a static keeps it alive for the strip's whole
    // life.
    static const ColorScheme scheme = [] {
        ColorScheme s = PluginDialogColorScheme();
        s.face = RGB(200, 200, 200);
        s.highlight = RGB(255, 255, 255);
        return s;
    }();
    Fixture f;
    f.strip.SetColorScheme(&scheme);
    f.parent.AllowAll();
    auto pixel = [&](int x, int y) {
        // Paints anything pending before the pixel is read.
        UpdateWindow(f.strip);
        ClientDC dc(f.strip);
        return GetPixel(dc, x, y);
    };
    const int bodyTop = f.strip.Model().Body().top;
    EXPECT_EQ(pixel(f.Middle(0).x, bodyTop), scheme.face);       // the gap under the selected tab
    EXPECT_EQ(pixel(f.Middle(2).x, bodyTop), scheme.highlight);  // the edge elsewhere
    EXPECT_EQ(pixel(f.Middle(2).x, bodyTop + 10), scheme.face);  // the body
    // While a tab is dragged, a white triangle marks the drop position.
    f.Press(f.Middle(0));
    f.Move({f.Middle(2).x - 5, f.Middle(2).y});  // first half of tab 2: position 2
    const int x = f.strip.Model().DropMarkerAt(2);
    EXPECT_EQ(pixel(x, 2), RGB(255, 255, 255));
    EXPECT_EQ(pixel(x, 0), RGB(0, 0, 0));
    f.Key(VK_ESCAPE);
    f.Release(f.Middle(2));
    // After Escape and the release the marker is gone.
    EXPECT_NE(pixel(x, 2), RGB(255, 255, 255));
}

// A thousand strips, each destroyed at the end of its iteration while renaming, dragging or
// holding an arrow; styles cycle through i % 4, and every fifth strip has its tabs on the left.
TEST(TabStrip, DestroyedWhileRenamingDraggingOrRepeatingLeavesNothing) {
    TabParent parent;
    parent.AllowAll();
    const LiveCounts start = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        TQDragTabCtrl strip;
        strip.SetStyle(std::uint32_t(i % 4) | kTabRenameOnClick |
                       (i % 5 == 0 ? std::uint32_t(kTabsOnLeft) : 0u));
        ASSERT_TRUE(strip.Create(0, RECT{0, 0, 200, 100}, parent, 3));
        for (int t = 0; t < 8; ++t) strip.InsertTab(t, "Category " + std::to_string(t));
        UpdateWindow(strip);
        const TQRect arrow = strip.Model().ArrowRect(1);
        const TQRect first = strip.Model().ToClient(strip.Model().Tabs()[0].tab);
        const POINT tab{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
        switch (i % 3) {
            // Tab 0 is already selected, so a single click on it starts a rename.
            case 0:  // renaming
                SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, At(tab.x, tab.y));
                SendMessageA(strip, WM_LBUTTONUP, 0, At(tab.x, tab.y));
                ASSERT_TRUE(strip.Renaming());
                break;
            case 1:  // dragging, with the capture
                SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, At(tab.x, tab.y));
                // A move of 30 pixels both ways starts the drag, which holds the mouse capture.
                SendMessageA(strip, WM_MOUSEMOVE, MK_LBUTTON, At(tab.x + 30, tab.y + 30));
                ASSERT_TRUE(strip.TabDragging());
                break;
            default: {  // an arrow held: its timer runs
                const TQRect a = strip.Model().ToClient(arrow);
                SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON,
                             At((a.left + a.right) / 2, (a.top + a.bottom) / 2));
                ASSERT_EQ(CurrentLiveCounts().timers, start.timers + 1);
            }
        }
        // Messages are pumped only now and then, so several destroyed strips can still have work
        // waiting at once; the pump after the loop drains the rest before the counts are compared.
        if (i % 7 == 0) Pump(0);
    }
    Pump(0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}
}  // namespace
