// The edit boxes and the spin button in real windows, driven by real input
// where a user would act: typing through the character filter, Shift and
// Ctrl moves, mouse selection, undo, the system's right-click menu and a
// paste the filter cuts; the three painted runs, and that the system never
// paints its own look; deferred and compared text; the integer range with its
// spin steps and repeat; the notifications the parent hears; and that nothing
// is left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GdiOwners.h"
#include "LiveCounts.h"
#include "TQCustomEditBox.h"
#include "TQCustomIntegerEditBox.h"
#include "TQCustomSpinButton.h"
#include "Wnd.h"
#include "WindowTestSupport.h"

namespace {
constexpr UINT kBoxId = 101;

// A top-level window that records the commands its children send and counts
// the colour questions a system edit asks whenever it paints itself.
class RecordingParent : public CWnd {
public:
    struct Command {
        int id;
        int code;
    };
    std::vector<Command> commands;
    int colourQuestions = 0;

    int Count(int code) const {
        int n = 0;
        for (const Command& c : commands) n += c.code == code;
        return n;
    }

protected:
    bool OnCommand(int id, int code, HWND) override {
        commands.push_back({id, code});
        return true;
    }
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) ++colourQuestions;
        return CWnd::HandleMessage(msg, wp, lp, result);
    }
};

// A chord: the keys pressed in order and released in reverse, then time for
// them to arrive.
void Keys(std::initializer_list<WORD> chord) {
    for (WORD k : chord) SendKeyInput(k, false);
    for (auto k = std::rbegin(chord); k != std::rend(chord); ++k) SendKeyInput(*k, true);
    Pump(30);
}

void Type(const char* text) {
    for (const char* p = text; *p; ++p) SendCharInput(wchar_t(static_cast<unsigned char>(*p)));
    Pump(30);
}

// A press and release of `down`/`up` at a client point of `w`.
void Click(HWND w, POINT p, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP) {
    MouseInput(MOUSEEVENTF_MOVE, ToScreen(w, p));
    MouseInput(down);
    MouseInput(up);
}

void SetClipboardText(HWND owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        char* p = static_cast<char*>(GlobalLock(memory));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, p);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) text = p;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Distinct colours, so each painted pixel says which part drew it.
ColorScheme TestScheme() {
    ColorScheme s;
    s.face = RGB(200, 200, 200);
    s.highlight = RGB(255, 255, 255);
    s.light = RGB(220, 220, 220);
    s.shadow = RGB(128, 128, 128);
    s.darkShadow = RGB(0, 0, 0);
    s.text = RGB(0, 0, 0);
    s.disabledText = RGB(100, 100, 100);
    s.selectedText = RGB(255, 255, 0);
    s.selection = RGB(0, 0, 160);
    s.window = RGB(255, 255, 255);
    return s;
}

// What the system's right-click menu showed, read from inside its loop, and
// the key that then picks a command.
struct MenuVisit {
    WORD key = 0;
    std::vector<std::string> items;  // without the '&' marks; separators left out
    std::map<std::string, bool> enabled;
};
MenuVisit* gMenuVisit = nullptr;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = FindWindowA("#32768", nullptr);
    if (!popup || !IsWindowVisible(popup) || !gMenuVisit) return;
    KillTimer(nullptr, timer);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        if (GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION) <= 0) continue;
        std::string name;
        for (const char* c = text; *c; ++c)
            if (*c != '&') name += *c;
        gMenuVisit->items.push_back(name);
        gMenuVisit->enabled[name] =
            !(GetMenuState(menu, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
    }
    if (gMenuVisit->key) {
        SendKeyInput(gMenuVisit->key, false);
        SendKeyInput(gMenuVisit->key, true);
    } else {
        SendKeyInput(VK_ESCAPE, false);
        SendKeyInput(VK_ESCAPE, true);
    }
}

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = CurrentLiveCounts();
        ASSERT_TRUE(parent_.CreateEx(0, OwnWindowClass("EditBoxTestParent"), "edit test",
                                     WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 200}, nullptr, 0));
        SetForegroundWindow(parent_);
        Pump(0);
    }
    void TearDown() override {
        parent_.DestroyWindow();
        Pump(0);
        EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(start_));
    }

    template <class Box>
    std::unique_ptr<Box> MakeBox(const RECT& r = RECT{10, 10, 160, 32}) {
        auto box = std::make_unique<Box>();
        box->SetColorScheme(&scheme_);
        EXPECT_TRUE(box->Create(WS_VISIBLE | WS_TABSTOP, r, parent_, kBoxId));
        return box;
    }

    // A real click into the box, which takes the focus.
    void ClickInto(HWND box) {
        Click(box, POINT{4, 8});
        ASSERT_EQ(GetFocus(), box);
    }

    // Opens the box's right-click menu with the mouse and picks the command
    // whose mnemonic is `key` (0: closes the menu).
    MenuVisit RightClickMenu(HWND box, WORD key) {
        MenuVisit visit;
        visit.key = key;
        gMenuVisit = &visit;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ReadOpenMenu);
        Click(box, POINT{20, 8}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        Pump(300);
        KillTimer(nullptr, timer);
        gMenuVisit = nullptr;
        return visit;
    }

    COLORREF Pixel(HWND hwnd, int x, int y) {
        UpdateWindow(hwnd);
        ClientDC dc(hwnd);
        return GetPixel(dc, x, y);
    }

    // The most frequent colour in a client rectangle.
    COLORREF CommonColour(HWND hwnd, const RECT& r) {
        UpdateWindow(hwnd);
        ClientDC dc(hwnd);
        std::map<COLORREF, int> seen;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ++seen[GetPixel(dc, x, y)];
        COLORREF best = CLR_INVALID;
        int most = 0;
        for (const auto& [colour, n] : seen)
            if (n > most) best = colour, most = n;
        return best;
    }

    LiveCounts start_;
    ColorScheme scheme_ = TestScheme();
    RecordingParent parent_;
};
}  // namespace

TEST_F(EditBoxTest, TypingPassesTheFilterAndReportsChanges) {
    auto box = MakeBox<TQCustomEditBox>();
    char className[16] = {};
    GetClassNameA(*box, className, sizeof className);
    EXPECT_STRCASEEQ(className, "Edit");  // the system's own edit control
    ClickInto(*box);
    Type("ab1");
    EXPECT_EQ(box->Text(), "ab1");
    EXPECT_EQ(parent_.Count(EN_CHANGE), 3);
    EXPECT_EQ(parent_.commands.back().id, int(kBoxId));

    // Letters, Tab and Escape are refused in a box of digits; Backspace works.
    box->SetAllowedCharacters(kEditDigits);
    Type("x");
    Keys({VK_TAB});
    Keys({VK_ESCAPE});
    EXPECT_EQ(box->Text(), "ab1");
    EXPECT_EQ(parent_.Count(EN_CHANGE), 3);
    Type("7");
    Keys({VK_BACK});
    Keys({VK_BACK});
    EXPECT_EQ(box->Text(), "ab");

    char read[16] = {};
    GetWindowTextA(*box, read, sizeof read);
    EXPECT_STREQ(read, "ab");
    SetWindowTextA(*box, "set");
    EXPECT_EQ(box->Text(), "set");
}

TEST_F(EditBoxTest, MinusSignOnlyWithANegativeSpinRange) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    ClickInto(*box);
    Type("-a5");
    EXPECT_EQ(box->Text(), "5");
    box->SetRangeWithSpin(-10, 10, false);
    box->SetText("", true);
    Type("-3");
    EXPECT_EQ(box->Text(), "-3");
    EXPECT_EQ(box->GetValue(), -3);
}

TEST_F(EditBoxTest, ShiftSelectsAndCtrlMovesByWords) {
    auto box = MakeBox<TQCustomEditBox>(RECT{10, 10, 260, 32});
    box->SetText("alpha beta gamma", true);
    ClickInto(*box);
    const struct {
        const char* name;
        std::initializer_list<WORD> keys;
        std::size_t start, end, caret;
    } steps[] = {
        {"Home", {VK_HOME}, 0, 0, 0},
        {"Shift+Right", {VK_SHIFT, VK_RIGHT}, 0, 1, 1},
        {"Right ends the selection on its right", {VK_RIGHT}, 2, 2, 2},
        {"Ctrl+Right to the next word", {VK_CONTROL, VK_RIGHT}, 6, 6, 6},
        {"Shift+Ctrl+Right selects a word", {VK_SHIFT, VK_CONTROL, VK_RIGHT}, 6, 11, 11},
        {"Shift+Left", {VK_SHIFT, VK_LEFT}, 6, 10, 10},
        {"End", {VK_END}, 16, 16, 16},
        {"Ctrl+Left to the word's start", {VK_CONTROL, VK_LEFT}, 11, 11, 11},
        {"Shift+Ctrl+Left selects the word before", {VK_SHIFT, VK_CONTROL, VK_LEFT}, 6, 11, 6},
        {"Shift+Home", {VK_SHIFT, VK_HOME}, 0, 11, 0},
    };
    for (const auto& s : steps) {
        Keys(s.keys);
        EXPECT_EQ(box->SelectionStart(), s.start) << s.name;
        EXPECT_EQ(box->SelectionEnd(), s.end) << s.name;
        EXPECT_EQ(box->Caret(), s.caret) << s.name;
    }
    Keys({VK_DELETE});
    EXPECT_EQ(box->Text(), "gamma");
}

TEST_F(EditBoxTest, CtrlZUndoesWhatTheUserDidButNotTheProgram) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("12", true);
    box->SetText("34", false);  // the program holds another value: modified
    ClickInto(*box);
    Keys({VK_END});
    Type("abc");
    EXPECT_EQ(box->Text(), "12abc");
    EXPECT_FALSE(box->Modified());
    Keys({VK_CONTROL, 'Z'});
    EXPECT_EQ(box->Text(), "12");
    Keys({VK_CONTROL, 'Z'});  // the system's undo undoes itself
    EXPECT_EQ(box->Text(), "12abc");

    // Text the program sets is not the user's to undo.
    box->SetText("set", true);
    Keys({VK_CONTROL, 'Z'});
    EXPECT_EQ(box->Text(), "set");

    // In a box of digits the undo key still reaches the system.
    auto digits = MakeBox<TQCustomIntegerEditBox>(RECT{10, 50, 160, 72});
    ClickInto(*digits);
    Type("42");
    Keys({VK_CONTROL, 'Z'});
    EXPECT_EQ(digits->Text(), "");
}

TEST_F(EditBoxTest, RightClickMenuOffersTheEditCommandsAndTheyWork) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("alpha beta", true);
    ClickInto(*box);
    SetClipboardText(parent_, "");

    // Nothing selected and nothing to undo: Select All, Paste-less commands off.
    const MenuVisit first = RightClickMenu(*box, 'A');
    const std::vector<std::string> expected = {"Undo",  "Cut",    "Copy",
                                               "Paste", "Delete", "Select All"};
    EXPECT_EQ(first.items, expected);
    EXPECT_FALSE(first.enabled.at("Undo"));
    EXPECT_FALSE(first.enabled.at("Copy"));
    EXPECT_TRUE(first.enabled.at("Select All"));
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 10u);

    box->SetSelection(0, 5);
    EXPECT_TRUE(RightClickMenu(*box, 'C').enabled.at("Copy"));
    EXPECT_EQ(ClipboardText(parent_), "alpha");
    RightClickMenu(*box, 'T');  // Cut
    EXPECT_EQ(box->Text(), " beta");
    EXPECT_EQ(ClipboardText(parent_), "alpha");
    box->SetSelection(5, 5);
    RightClickMenu(*box, 'P');
    EXPECT_EQ(box->Text(), " betaalpha");
    box->SetSelection(0, 1);
    RightClickMenu(*box, 'D');  // Delete
    EXPECT_EQ(box->Text(), "betaalpha");
    const MenuVisit undo = RightClickMenu(*box, 'U');
    EXPECT_TRUE(undo.enabled.at("Undo"));
    EXPECT_EQ(box->Text(), " betaalpha");

    // A menu closed without a command changes nothing and leaves the box drawn.
    const int changes = parent_.Count(EN_CHANGE);
    RightClickMenu(*box, 0);
    EXPECT_EQ(parent_.Count(EN_CHANGE), changes);
    EXPECT_EQ(Pixel(*box, box->ClientRect().right - 2, 1), scheme_.window);
}

TEST_F(EditBoxTest, PasteKeepsOnlyWhatTheFilterAllows) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    ClickInto(*box);
    struct Row {
        const char* name;
        const char* clipboard;
        std::initializer_list<WORD> keys;
        const char* before;
        const char* after;
    } rows[] = {
        {"Ctrl+V drops letters and the sign", "12ab-3", {VK_CONTROL, 'V'}, "", "123"},
        {"only the first line", "4\r\n5", {VK_CONTROL, 'V'}, "9", "94"},
        {"Shift+Insert", "x7y", {VK_SHIFT, VK_INSERT}, "1", "17"},
        {"nothing the box takes leaves the selection", "abc", {VK_CONTROL, 'V'}, "55", "55"},
    };
    for (const Row& r : rows) {
        box->SetText(r.before, true);
        box->SetSelection(std::string(r.before).size(), std::string::npos);
        SetClipboardText(parent_, r.clipboard);
        Keys(r.keys);
        EXPECT_EQ(box->Text(), r.after) << r.name;
    }
    EXPECT_EQ(box->SelectionEnd(), 2u);

    // Through the menu's Paste as well.
    box->SetText("", true);
    SetClipboardText(parent_, "8x8");
    RightClickMenu(*box, 'P');
    EXPECT_EQ(box->Text(), "88");
}

TEST_F(EditBoxTest, MouseSelectsByPressDragAndDoubleClick) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("abc def", true);
    const int y = 8;
    const int x1 = (box->CharacterX(1) + box->CharacterX(2)) / 2 - 1;  // nearer boundary 1
    MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{x1, y}));
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(GetFocus(), box->GetSafeHwnd());
    EXPECT_EQ(box->Caret(), 1u);
    MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{x1 + 8, y}));
    MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{box->CharacterX(4), y}));
    MouseInput(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(box->SelectionStart(), 1u);
    EXPECT_EQ(box->SelectionEnd(), 4u);
    EXPECT_EQ(GetCapture(), nullptr);
    Pump(600);  // no double click with the next press

    // A double click selects the word under it.
    const POINT word = ToScreen(*box, POINT{box->CharacterX(5), y});
    MouseInput(MOUSEEVENTF_MOVE, word);
    for (int i = 0; i < 2; ++i) {
        SendMouseInput(MOUSEEVENTF_LEFTDOWN);
        SendMouseInput(MOUSEEVENTF_LEFTUP);
    }
    Pump(30);
    EXPECT_EQ(box->SelectionStart(), 4u);
    EXPECT_EQ(box->SelectionEnd(), 7u);
}

TEST_F(EditBoxTest, PaintsTheSelectionAsItsOwnRun) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("MMMMMMMM", true);
    SetFocus(*box);
    box->SetSelection(2, 5);
    const RECT client = box->ClientRect();
    const int top = client.bottom / 2 - 3, bottom = client.bottom / 2 + 3;
    const RECT before{box->CharacterX(0), top, box->CharacterX(2), bottom};
    const RECT selected{box->CharacterX(2), top, box->CharacterX(5), bottom};
    const RECT after{box->CharacterX(5), top, box->CharacterX(8), bottom};
    const COLORREF ink[] = {scheme_.text, scheme_.window};
    COLORREF c = CommonColour(*box, before);
    EXPECT_TRUE(c == ink[0] || c == ink[1]) << std::hex << c;
    EXPECT_EQ(CommonColour(*box, selected), scheme_.selection);
    c = CommonColour(*box, after);
    EXPECT_TRUE(c == ink[0] || c == ink[1]) << std::hex << c;
    // Some glyph pixels of the selected run are in the selected-text colour.
    {
        UpdateWindow(*box);
        ClientDC dc(*box);
        int yellow = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = selected.left; x < selected.right; ++x)
                yellow += GetPixel(dc, x, y) == scheme_.selectedText;
        EXPECT_GT(yellow, 0);
    }
    // Without the focus the same selection is one plain run.
    SetFocus(parent_);
    box->SetSelection(2, 5);
    EXPECT_NE(CommonColour(*box, selected), scheme_.selection);
    EXPECT_EQ(Pixel(*box, client.right - 2, 1), scheme_.window);
    box->EnableWindow(false);
    EXPECT_EQ(Pixel(*box, client.right - 2, 1), scheme_.face);
}

// A long text scrolled to its end: the last glyph ends where the system puts
// the end of the text (and the caret), not some pixels before it, and a
// click on a character lands on it.
TEST_F(EditBoxTest, TheGlyphsStandWhereTheSystemPlacesTheCharacters) {
    auto box = MakeBox<TQCustomEditBox>(RECT{10, 10, 200, 32});
    const std::string text =
        "C:\\Pictures\\Holidays\\2026\\August\\Coast\\Evening\\sunset over the bay.png";
    box->SetText(text, true);
    ClickInto(*box);
    Keys({VK_END});
    ASSERT_GT(box->ScrollOffset(), 0);
    const int end = box->CharacterX(text.size());
    HideCaret(*box);
    int lastInk = -1;
    {
        UpdateWindow(*box);
        ClientDC dc(*box);
        const RECT r = box->ClientRect();
        for (int x = 0; x < r.right; ++x)
            for (int y = 0; y < r.bottom; ++y)
                if (GetPixel(dc, x, y) == scheme_.text) lastInk = x;
    }
    ShowCaret(*box);
    EXPECT_LE(lastInk, end);
    EXPECT_GE(lastInk, end - 3);

    // The middle of the fifth character from the end, clicked.
    const std::size_t index = text.size() - 5;
    const int x = (box->CharacterX(index) + box->CharacterX(index + 1)) / 2 - 1;
    Pump(600);  // no double click
    Click(*box, POINT{x, 8});
    EXPECT_EQ(box->Caret(), index);
}

// A system edit asks its parent for colours whenever it paints itself; the box
// paints for it, through typing, selecting, clicking, the menu and focus.
TEST_F(EditBoxTest, TheSystemNeverPaintsItsOwnLook) {
    auto box = MakeBox<TQCustomEditBox>();
    UpdateWindow(*box);
    ClickInto(*box);
    Type("some text");
    Keys({VK_SHIFT, VK_HOME});
    Keys({VK_CONTROL, VK_RIGHT});
    Keys({VK_CONTROL, 'Z'});
    SetClipboardText(parent_, "pasted");
    Keys({VK_CONTROL, 'V'});
    RightClickMenu(*box, 'A');
    Click(*box, POINT{30, 8});
    box->SetText("program", true);
    SetFocus(parent_);
    box->EnableWindow(false);
    Pump(50);
    EXPECT_EQ(parent_.colourQuestions, 0);
}

TEST_F(EditBoxTest, DeferredTextAndTheModifiedMark) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("5", true);
    EXPECT_FALSE(box->Modified());
    box->SetText("5", false);
    EXPECT_FALSE(box->Modified());
    box->SetText("6", false);
    EXPECT_TRUE(box->Modified());
    EXPECT_EQ(box->Text(), "5");
    // The user's own change clears the mark.
    ClickInto(*box);
    Keys({VK_HOME});
    Type("1");
    EXPECT_FALSE(box->Modified());

    box->DeferUpdates();
    box->DeferUpdates();
    box->SetText("a", true);
    box->SetText("b", true);
    box->ResumeUpdates();
    EXPECT_EQ(box->Text(), "15");
    box->ResumeUpdates();
    EXPECT_EQ(box->Text(), "b");
    box->ResumeUpdates();  // unbalanced: ignored
    EXPECT_EQ(box->Text(), "b");

    // Text set before the window exists is the text it is made with.
    TQCustomEditBox early;
    early.SetText("early", true);
    ASSERT_TRUE(early.Create(WS_VISIBLE, RECT{10, 50, 100, 72}, parent_, 8));
    EXPECT_EQ(early.Text(), "early");
    early.DestroyWindow();
    EXPECT_EQ(early.Text(), "early");  // and kept when it has gone
}

TEST_F(EditBoxTest, ProgramChangesAreMarkedWhileReported) {
    // The parent can tell its own changes from the user's during EN_CHANGE.
    struct Watcher : RecordingParent {
        TQCustomEditBox* box = nullptr;
        std::vector<bool> setting;
        bool OnCommand(int id, int code, HWND h) override {
            if (code == EN_CHANGE && box) setting.push_back(box->SettingText());
            return RecordingParent::OnCommand(id, code, h);
        }
    } watcher;
    ASSERT_TRUE(watcher.CreateEx(0, OwnWindowClass("EditBoxTestWatcher"), "", WS_POPUP,
                                 RECT{0, 0, 200, 50}, nullptr, 0));
    TQCustomEditBox box;
    ASSERT_TRUE(box.Create(WS_VISIBLE, RECT{0, 0, 100, 20}, watcher, 7));
    watcher.box = &box;
    box.SetText("12", true);
    box.SetText("12", true);  // the same text again: no change to report
    SendMessageA(box, WM_CHAR, '3', 1);
    SetWindowTextA(box, "from outside");
    EXPECT_EQ(watcher.setting, (std::vector<bool>{true, false, true}));
    box.DestroyWindow();
    watcher.DestroyWindow();
}

TEST_F(EditBoxTest, IntegerRangeValidateAndSteps) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    box->SetValue(150);
    EXPECT_EQ(box->Text(), "100");

    // Leaving a box that reads 150 shows 100, selected for the next visit.
    ClickInto(*box);
    box->SetText("", true);
    Type("150");
    SetFocus(parent_);
    EXPECT_EQ(box->Text(), "100");
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 3u);

    // More digits than 32 bits hold read as the nearer limit. (A second click
    // on the same spot so soon would be a double click.)
    SetFocus(*box);
    box->SetText("", true);
    Type("99999999999999999999");
    EXPECT_EQ(box->GetValue(), INT_MAX);
    SetFocus(parent_);
    EXPECT_EQ(box->Text(), "100");

    // A minimum above the maximum is swapped; the shown value moves inside.
    box->SetRange(50, 10);
    EXPECT_EQ(box->Minimum(), 10);
    EXPECT_EQ(box->Maximum(), 50);
    EXPECT_EQ(box->Text(), "50");

    struct Row {
        const char* name;
        std::int32_t minimum, maximum;
        bool wrap;
        const char* text;
        int step;
        const char* shown;
    };
    const Row rows[] = {
        {"up at the top with wrap", 0, 100, true, "100", 1, "0"},
        {"up at the top", 0, 100, false, "100", 1, "100"},
        {"down at the bottom with wrap", 0, 100, true, "0", -1, "100"},
        {"down at the bottom", 0, 100, false, "0", -1, "0"},
        {"negative range", -5, 5, true, "-5", -1, "5"},
        {"empty text steps from the stored value", 0, 100, false, "", 1, "52"},
        {"full 32-bit range wraps", INT_MIN, INT_MAX, true, "2147483647", 1, "-2147483648"},
    };
    for (const Row& r : rows) {
        auto b = MakeBox<TQCustomIntegerEditBox>(RECT{10, 50, 100, 72});
        b->SetValue(51);
        b->SetRangeWithSpin(r.minimum, r.maximum, r.wrap);
        b->SetText(r.text, true);
        b->Step(r.step);
        EXPECT_EQ(b->Text(), r.shown) << r.name;
    }
}

TEST_F(EditBoxTest, UpAndDownKeysStepTheIntegerBox) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    box->SetRangeWithSpin(0, 3, true);
    box->SetValue(2);
    ClickInto(*box);
    const int before = parent_.Count(EN_CHANGE);
    const WORD keys[] = {VK_UP, VK_UP, VK_DOWN};
    const char* shown[] = {"3", "0", "3"};
    for (int i = 0; i < 3; ++i) {
        Keys({keys[i]});
        EXPECT_EQ(box->Text(), shown[i]) << i;
    }
    EXPECT_EQ(parent_.Count(EN_CHANGE) - before, 3);
    // A step is the user's to undo.
    Keys({VK_CONTROL, 'Z'});
    EXPECT_EQ(box->Text(), "0");
}

TEST_F(EditBoxTest, SpinButtonRepeatsWhileHeld) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    box->SetRangeWithSpin(0, 1000, false);
    box->SetValue(0);
    TQCustomSpinButton* spin = box->SpinButton();
    ASSERT_NE(spin, nullptr);
    const RECT sr = spin->ClientRect();
    const int before = parent_.Count(EN_CHANGE);

    SendMessageA(*spin, WM_LBUTTONDOWN, MK_LBUTTON, At(sr.right / 2, 2));
    EXPECT_EQ(box->GetValue(), 1);  // the press steps at once
    EXPECT_EQ(spin->PressedHalf(), 1);
    EXPECT_EQ(GetCapture(), spin->GetSafeHwnd());
    Pump(TQCustomSpinButton::kFirstDelay - 100);
    EXPECT_EQ(box->GetValue(), 1);  // nothing before the first delay
    Pump(100 + 10 * TQCustomSpinButton::kRepeatInterval);
    SendMessageA(*spin, WM_LBUTTONUP, 0, At(sr.right / 2, 2));
    const int held = box->GetValue();
    // About 11 steps in 900 ms; timers under load may run late, never early.
    EXPECT_GE(held, 4);
    EXPECT_LE(held, 13);
    EXPECT_EQ(parent_.Count(EN_CHANGE) - before, held);
    EXPECT_FALSE(spin->Repeating());
    EXPECT_EQ(GetCapture(), nullptr);
    Pump(200);
    EXPECT_EQ(box->GetValue(), held);

    // The lower half steps down; leaving the half pauses the repeat.
    SendMessageA(*spin, WM_LBUTTONDOWN, MK_LBUTTON, At(sr.right / 2, sr.bottom - 2));
    EXPECT_EQ(box->GetValue(), held - 1);
    SendMessageA(*spin, WM_MOUSEMOVE, MK_LBUTTON, At(sr.right / 2, 2));
    Pump(TQCustomSpinButton::kFirstDelay + 5 * TQCustomSpinButton::kRepeatInterval);
    EXPECT_EQ(box->GetValue(), held - 1);
    SendMessageA(*spin, WM_LBUTTONUP, 0, At(sr.right / 2, 2));
}

TEST_F(EditBoxTest, SpinButtonFollowsItsBox) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    box->SetRangeWithSpin(0, 10, false);
    HWND spin = *box->SpinButton();
    RECT b{}, s{};
    GetWindowRect(*box, &b);
    GetWindowRect(spin, &s);
    EXPECT_EQ(s.left, b.right);
    EXPECT_EQ(s.top, b.top);
    EXPECT_EQ(s.bottom, b.bottom);
    EXPECT_TRUE(IsWindowVisible(spin));

    MoveWindow(*box, 30, 40, 80, 24, TRUE);
    GetWindowRect(*box, &b);
    GetWindowRect(spin, &s);
    EXPECT_EQ(s.left, b.right);
    EXPECT_EQ(s.bottom, b.bottom);
    box->ShowWindow(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(spin));
    box->ShowWindow(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(spin));
    box->EnableWindow(false);
    EXPECT_FALSE(IsWindowEnabled(spin));
    box->EnableWindow(true);
    EXPECT_TRUE(IsWindowEnabled(spin));
    // Typing in the box keeps the button shown: the quiet redraw only looks hidden.
    ClickInto(*box);
    Type("7");
    EXPECT_TRUE(IsWindowVisible(spin));
    EXPECT_TRUE(IsWindowVisible(*box));
}

TEST_F(EditBoxTest, FocusNotificationsAndTheCaretOnThePaintedLine) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("abc", true);
    ClickInto(*box);
    EXPECT_EQ(parent_.Count(EN_SETFOCUS), 1);
    box->SetSelection(1, 1);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_LE(std::abs(caret.x - box->CharacterX(1)), 1);
    // The line is centred in the box, and the caret stands on it.
    TEXTMETRICA metrics{};
    {
        ClientDC dc(*box);
        SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsA(dc, &metrics);
    }
    EXPECT_EQ(caret.y, (box->ClientRect().bottom - metrics.tmHeight) / 2);
    Keys({VK_END});
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, (box->ClientRect().bottom - metrics.tmHeight) / 2);
    EXPECT_LE(std::abs(caret.x - box->CharacterX(3)), 1);

    SetFocus(parent_);
    EXPECT_EQ(parent_.Count(EN_KILLFOCUS), 1);
    // Left, the box has its whole text selected for the next visit.
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 3u);
}

TEST_F(EditBoxTest, DestroyedWhileTheSpinRepeatsAndHoldsTheMouse) {
    for (bool dragged : {false, true}) {
        auto box = MakeBox<TQCustomIntegerEditBox>();
        box->SetRangeWithSpin(0, 100, true);
        HWND spin = *box->SpinButton();
        SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 2));
        if (dragged) SendMessageA(spin, WM_MOUSEMOVE, MK_LBUTTON, At(3, 30));
        Pump(TQCustomSpinButton::kFirstDelay + 60);
        EXPECT_TRUE(box->SpinButton()->Repeating());
        EXPECT_EQ(GetCapture(), spin);
        EXPECT_EQ(CurrentLiveCounts().timers, start_.timers + 1);
        box.reset();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(IsWindow(spin));
        Pump(100);
        LiveCounts now = CurrentLiveCounts();
        now.windows -= 1;  // the parent
        EXPECT_EQ(FormatLiveCounts(now), FormatLiveCounts(start_)) << dragged;
    }
}

// A thousand create, use and destroy cycles of each control hold nothing more
// at the end; the integer box and the spin go while held half the time.
TEST_F(EditBoxTest, ThousandEditBoxesLeaveNothing) {
    const LiveCounts before = CurrentLiveCounts();
    SetClipboardText(parent_, "xyz");
    for (int i = 0; i < 1000; ++i) {
        auto box = MakeBox<TQCustomEditBox>();
        SetFocus(*box);
        for (char c : std::string("abc")) SendMessageA(*box, WM_CHAR, WPARAM(c), 1);
        box->SetSelection(0, 2);
        SendMessageA(*box, WM_PASTE, 0, 0);
        SendMessageA(*box, WM_UNDO, 0, 0);
        SendMessageA(*box, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 8));  // the system captures
        UpdateWindow(*box);
        if (i % 2) SendMessageA(*box, WM_LBUTTONUP, 0, At(20, 8));
        box.reset();
        ASSERT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before)) << i;
    }
}

TEST_F(EditBoxTest, ThousandIntegerBoxesWithSpinLeaveNothing) {
    const LiveCounts before = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        auto box = MakeBox<TQCustomIntegerEditBox>();
        box->SetRangeWithSpin(0, 10, true);
        SendMessageA(*box->SpinButton(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 2));
        SendMessageA(*box, WM_KEYDOWN, VK_UP, 1);
        UpdateWindow(*box->SpinButton());
        if (i % 2) SendMessageA(*box->SpinButton(), WM_LBUTTONUP, 0, At(3, 2));
        box.reset();
        ASSERT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before)) << i;
    }
}

TEST_F(EditBoxTest, ThousandSpinButtonsLeaveNothing) {
    const LiveCounts before = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        {
            TQCustomSpinButton spin(nullptr);
            spin.Create(WS_VISIBLE, RECT{200, 10, 215, 32}, parent_, 9);
            SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 2));
            UpdateWindow(spin);
            if (i % 2) SendMessageA(spin, WM_LBUTTONUP, 0, At(3, 2));
        }
        ASSERT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before)) << i;
    }
}
