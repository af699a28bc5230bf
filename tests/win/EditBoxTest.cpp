// The edit boxes and the spin button in real windows: typing through the
// character filter, selection by keys and mouse, the three painted runs,
// deferred and compared text, the integer range with its spin steps and
// repeat, the notifications the parent hears, and that nothing is left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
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

// A top-level window that records the commands its children send.
class RecordingParent : public CWnd {
public:
    struct Command {
        int id;
        int code;
    };
    std::vector<Command> commands;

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
};

void SendKey(WORD vk, bool up) {
    SendKeyInput(vk, up);
}

void TypeChars(HWND box, const char* text) {
    for (const char* p = text; *p; ++p)
        SendMessageA(box, WM_CHAR, WPARAM(static_cast<unsigned char>(*p)), 1);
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
    SetFocus(*box);
    TypeChars(*box, "ab1");
    EXPECT_EQ(box->Text(), "ab1");
    EXPECT_EQ(parent_.Count(EN_CHANGE), 3);
    EXPECT_EQ(parent_.commands.front().id, int(kBoxId));

    box->SetAllowedCharacters(kEditDigits);
    TypeChars(*box, "x\t\r");
    EXPECT_EQ(box->Text(), "ab1");
    EXPECT_EQ(parent_.Count(EN_CHANGE), 3);
    TypeChars(*box, "7\b\b");
    EXPECT_EQ(box->Text(), "ab");

    char read[16] = {};
    GetWindowTextA(*box, read, sizeof read);
    EXPECT_STREQ(read, "ab");
    SetWindowTextA(*box, "set");
    EXPECT_EQ(box->Text(), "set");
}

TEST_F(EditBoxTest, MinusSignOnlyWithANegativeSpinRange) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    SetFocus(*box);
    TypeChars(*box, "-a5");
    EXPECT_EQ(box->Text(), "5");
    box->SetRangeWithSpin(-10, 10, false);
    box->SetText("", true);
    TypeChars(*box, "-3");
    EXPECT_EQ(box->Text(), "-3");
    EXPECT_EQ(box->GetValue(), -3);
}

TEST_F(EditBoxTest, ShiftArrowsSelectThroughRealKeys) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("hello", true);
    SetFocus(*box);
    ASSERT_EQ(GetFocus(), box->GetSafeHwnd());
    const struct {
        std::vector<WORD> keys;  // pressed in order, released in reverse
        std::size_t start, end, caret;
    } steps[] = {
        {{VK_HOME}, 0, 0, 0},           {{VK_SHIFT, VK_RIGHT}, 0, 1, 1},
        {{VK_SHIFT, VK_END}, 0, 5, 5},  {{VK_SHIFT, VK_LEFT}, 0, 4, 4},
        {{VK_LEFT}, 0, 0, 0},           {{VK_END}, 5, 5, 5},
        {{VK_SHIFT, VK_HOME}, 0, 5, 0},
    };
    for (const auto& s : steps) {
        for (WORD k : s.keys) SendKey(k, false);
        for (auto k = s.keys.rbegin(); k != s.keys.rend(); ++k) SendKey(*k, true);
        Pump(30);
        EXPECT_EQ(box->SelectionStart(), s.start) << s.keys.back();
        EXPECT_EQ(box->SelectionEnd(), s.end) << s.keys.back();
        EXPECT_EQ(box->Caret(), s.caret) << s.keys.back();
    }
    SendKey(VK_DELETE, false);
    SendKey(VK_DELETE, true);
    Pump(30);
    EXPECT_EQ(box->Text(), "");
}

TEST_F(EditBoxTest, MouseSelectsByPressAndDrag) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("abcdef", true);
    const int y = 8;
    const int x1 = (box->CharacterX(1) + box->CharacterX(2)) / 2 - 1;  // nearer boundary 1
    SendMessageA(*box, WM_LBUTTONDOWN, MK_LBUTTON, At(x1, y));
    EXPECT_EQ(GetFocus(), box->GetSafeHwnd());
    EXPECT_EQ(box->Caret(), 1u);
    SendMessageA(*box, WM_MOUSEMOVE, MK_LBUTTON, At(x1 + 20, y));
    SendMessageA(*box, WM_MOUSEMOVE, MK_LBUTTON, At(box->CharacterX(4), y));
    SendMessageA(*box, WM_LBUTTONUP, 0, At(box->CharacterX(4), y));
    EXPECT_EQ(box->SelectionStart(), 1u);
    EXPECT_EQ(box->SelectionEnd(), 4u);
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageA(*box, WM_LBUTTONDBLCLK, MK_LBUTTON, At(x1, y));
    SendMessageA(*box, WM_LBUTTONUP, 0, At(x1, y));
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 6u);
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
    SetFocus(*box);
    TypeChars(*box, "1");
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
    TypeChars(box, "3");
    EXPECT_EQ(watcher.setting, (std::vector<bool>{true, false}));
    box.DestroyWindow();
    watcher.DestroyWindow();
}

TEST_F(EditBoxTest, IntegerRangeValidateAndSteps) {
    auto box = MakeBox<TQCustomIntegerEditBox>();
    box->SetValue(150);
    EXPECT_EQ(box->Text(), "100");

    // Leaving a box that reads 150 shows 100, selected for the next visit.
    SetFocus(*box);
    box->SetText("", true);
    TypeChars(*box, "150");
    SetFocus(parent_);
    EXPECT_EQ(box->Text(), "100");
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 3u);

    // More digits than 32 bits hold read as the nearer limit.
    SetFocus(*box);
    box->SetText("", true);
    TypeChars(*box, "99999999999999999999");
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
    SetFocus(*box);
    const int before = parent_.Count(EN_CHANGE);
    const WORD keys[] = {VK_UP, VK_UP, VK_DOWN};
    const char* shown[] = {"3", "0", "3"};
    for (int i = 0; i < 3; ++i) {
        SendMessageA(*box, WM_KEYDOWN, keys[i], 1);
        EXPECT_EQ(box->Text(), shown[i]) << i;
    }
    EXPECT_EQ(parent_.Count(EN_CHANGE) - before, 3);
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
}

TEST_F(EditBoxTest, FocusNotificationsAndCaret) {
    auto box = MakeBox<TQCustomEditBox>();
    box->SetText("abc", true);
    SetFocus(*box);
    EXPECT_EQ(parent_.Count(EN_SETFOCUS), 1);
    box->SetSelection(1, 1);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, box->CharacterX(1));
    SetFocus(parent_);
    EXPECT_EQ(parent_.Count(EN_KILLFOCUS), 1);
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
    for (int i = 0; i < 1000; ++i) {
        auto box = MakeBox<TQCustomEditBox>();
        SetFocus(*box);
        TypeChars(*box, "abc");
        box->SetSelection(0, 2);
        UpdateWindow(*box);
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
