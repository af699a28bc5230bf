// Every way a press, hold or drag can end, for each family of the toolkit's
// controls, inside a real modal dialog run by the platform's dialog manager
// and driven by real input (SendInput): Escape during a drag, the focus lost
// during a hold, the capture lost during a drag, the control disabled during
// a hold, the control destroyed during a hold. After each the gesture is
// over (nothing held, no timer, no capture), the dialog is still open, and
// the parent hears nothing more, not even when the mouse button comes up.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialog.h"
#include "Gradient.h"
#include "LiveCounts.h"
#include "TQCustomButton.h"
#include "TQCustomIntegerEditBox.h"
#include "TQCustomSliderCtrl.h"
#include "TQDragTabCtrl.h"
#include "TQGridControl.h"
#include "TQGridControlPopup.h"
#include "TQPSNavigationButton.h"
#include "TQPSPreviewControl.h"
#include "VexaGradientControl.h"
#include "WindowTestSupport.h"

namespace {
constexpr int kTableDialog = 300;
constexpr int kOtherButton = 10;  // the template's button, where Tab goes
constexpr UINT kControlId = 40;

enum class Situation { EscapeDuringDrag, FocusLostDuringHold, CaptureLost, Disabled, Destroyed };

const char* Name(Situation s) {
    switch (s) {
        case Situation::EscapeDuringDrag: return "Escape during a drag";
        case Situation::FocusLostDuringHold: return "focus lost during a hold";
        case Situation::CaptureLost: return "capture lost during a drag";
        case Situation::Disabled: return "disabled during a hold";
        case Situation::Destroyed: return "destroyed during a hold";
    }
    return "";
}

// One control family as the table drives it.
struct Family {
    const char* name;
    // Makes the control in the dialog.
    std::function<std::unique_ptr<CWnd>(HWND dialog)> make;
    POINT dragFrom, dragTo;  // target client points; equal: the press is the gesture
    POINT holdAt;
    // Whether a gesture of the control still runs.
    std::function<bool(CWnd&)> busy;
    bool clickOpens = false;  // a drop-down: a click opens it, the open list is the gesture
    // The window to press when it is a part of the control (a grid's scroll
    // bar); none: the control itself.
    std::function<HWND(CWnd&)> part = {};
};

// A control of the table, made in the dialog with the table's id.
template <class T, class... Args>
std::unique_ptr<T> Made(HWND dialog, RECT rect, DWORD style, Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->Create({.parent = dialog, .rect = rect, .id = kControlId, .style = kVisibleChild | style});
    return c;
}

template <class T>
bool Running(CWnd& c) {
    return static_cast<T&>(c).GestureRunning();
}

// The modal dialog: records what its children tell it and answers the tab
// strip's questions yes; the scenario runs inside its own modal loop.
class TableDialog : public CDialog {
public:
    TableDialog() : CDialog(kTableDialog) {}
    std::function<void(TableDialog&)> scenario;
    std::vector<std::string> heard;

protected:
    bool OnInitDialog() override {
        PostMessageA(m_hWnd, WM_APP, 0, 0);
        return true;
    }
    bool OnNotify(const NMHDR& h, LRESULT& result) override {
        heard.push_back("notify " + std::to_string(h.idFrom) + " " + std::to_string(h.code));
        // The tab strip asks whether a tab may be dragged and dropped.
        result = (h.code == TQDragTabCtrl::kMayDrag || h.code == TQDragTabCtrl::kMayDrop) ? 1 : 0;
        return true;
    }
    bool OnCommand(int id, int code, HWND control) override {
        if (id == IDOK || id == IDCANCEL) return CDialog::OnCommand(id, code, control);
        heard.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return true;
    }
    bool OnHScroll(int code, int, HWND) override {
        heard.push_back("hscroll " + std::to_string(code));
        return true;
    }
    bool OnVScroll(int code, int, HWND) override {
        heard.push_back("vscroll " + std::to_string(code));
        return true;
    }
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg != WM_APP) return CDialog::HandleMessage(msg, wp, lp, result);
        if (scenario) scenario(*this);
        if (IsWindow(m_hWnd)) EndDialog(IDOK);
        result = 0;
        return true;
    }
};

// The dialog's own loop for a while: Tab, Escape and Enter go through its
// dialog manager.
void Run(HWND dialog, DWORD ms) {
    PumpMessages(ms, dialog);
}

void Input(HWND dialog, DWORD flags, POINT screen = {0, 0}) {
    SendMouseInput(flags, screen);
    Run(dialog, 30);
}

void Key(HWND dialog, WORD vk) {
    SendKeyInput(vk, false);
    Run(dialog, 10);
    SendKeyInput(vk, true);
    Run(dialog, 30);
}

std::vector<Family> Families() {
    std::vector<Family> f;
    f.push_back({"slider",
                 [](HWND dialog) {
                     auto c = Made<TQCustomSliderCtrl>(dialog, {20, 40, 260, 64}, WS_TABSTOP);
                     c->SetRange(0, 100);
                     c->SetPos(0, true);
                     return c;
                 },
                 {11, 12},
                 {120, 12},
                 {220, 12},
                 &Running<TQCustomSliderCtrl>});
    f.push_back({"grid's scroll bar",
                 [](HWND dialog) {
                     auto c = Made<TQGridControl>(dialog, {20, 40, 160, 140}, WS_TABSTOP);
                     for (int i = 0; i < 40; ++i) c->AddItem("item " + std::to_string(i));
                     c->EnsureLayout();
                     return c;
                 },
                 {8, 24},
                 {8, 60},
                 {8, 95},
                 [](CWnd& c) {
                     auto& grid = static_cast<TQGridControl&>(c);
                     return grid.GestureRunning() ||
                            (grid.VerticalBar() && grid.VerticalBar()->GestureRunning());
                 },
                 false,
                 [](CWnd& c) {
                     auto* bar = static_cast<TQGridControl&>(c).VerticalBar();
                     return bar ? bar->GetSafeHwnd() : HWND{};
                 }});
    f.push_back({"grid",
                 [](HWND dialog) {
                     auto c = Made<TQGridControl>(dialog, {20, 40, 160, 140}, WS_TABSTOP);
                     for (int i = 0; i < 4; ++i) c->AddItem("item " + std::to_string(i));
                     return c;
                 },
                 {20, 5},
                 {20, 50},
                 {20, 5},
                 &Running<TQGridControl>});
    f.push_back({"tab strip",
                 [](HWND dialog) {
                     auto c = Made<TQDragTabCtrl>(dialog, {20, 40, 260, 80}, WS_TABSTOP);
                     for (int i = 0; i < 12; ++i)
                         c->InsertTab(i, "A rather long tab " + std::to_string(i));
                     c->SetSelection(0);
                     return c;
                 },
                 {30, 10},
                 {110, 10},
                 {230, 10},
                 &Running<TQDragTabCtrl>});
    f.push_back({"gradient strip",
                 [](HWND dialog) {
                     auto c = Made<VexaGradientControl>(dialog, {20, 40, 420, 100}, 0);
                     Gradient g{};
                     g.handles[g.handleCount++] = GradientHandle{0.0, 1.0};
                     g.handles[g.handleCount++] = GradientHandle{1.0, 0.0};
                     c->SetGradient(g);
                     return c;
                 },
                 {8, 8},
                 {150, 30},
                 {8, 8},  // the first handle, top left of the handle area
                 &Running<VexaGradientControl>});
    f.push_back({"drop-down grid",
                 [](HWND dialog) {
                     auto c = Made<TQGridControlPopup>(dialog, {20, 40, 180, 61}, WS_TABSTOP);
                     for (int i = 0; i < 3; ++i) c->AddItem("choice " + std::to_string(i));
                     c->SetSelection(0);
                     return c;
                 },
                 {20, 10},
                 {20, 10},
                 {20, 10},
                 &Running<TQGridControlPopup>,
                 true});
    // No filter behind the pane: it pans nothing, but it runs its press and
    // drag as always.
    f.push_back({"preview pane",
                 [](HWND dialog) {
                     return Made<TQPSPreviewControl>(dialog, {20, 40, 180, 120}, 0, nullptr, 1);
                 },
                 {40, 40},
                 {90, 60},
                 {40, 40},
                 &Running<TQPSPreviewControl>});
    f.push_back({"push button",
                 [](HWND dialog) {
                     auto c = std::make_unique<TQCustomButton>();
                     c->Create({.parent = dialog,
                                .rect = RECT{20, 40, 120, 64},
                                .id = kControlId,
                                .style = kVisibleChild | WS_TABSTOP | BS_PUSHBUTTON,
                                .text = "Press"});
                     return c;
                 },
                 {50, 12},
                 {50, 12},
                 {50, 12},
                 &Running<TQCustomButton>});
    f.push_back({"navigation button",
                 [](HWND dialog) {
                     return Made<TQPSNavigationButton>(dialog, {20, 40, 42, 62},
                                                       WS_TABSTOP | BS_PUSHBUTTON);
                 },
                 {11, 11},
                 {11, 11},
                 {11, 11},
                 [](CWnd& c) {
                     auto& b = static_cast<TQPSNavigationButton&>(c);
                     return b.GestureRunning() || b.TimerId() != -1;
                 }});
    f.push_back({"spin button beside its box",
                 [](HWND dialog) {
                     auto c = Made<TQCustomIntegerEditBox>(dialog, {20, 40, 100, 62}, WS_TABSTOP);
                     c->SetRangeWithSpin(0, 1000, false);
                     c->SetValue(500);
                     SetFocus(c->GetSafeHwnd());
                     return c;
                 },
                 {7, 4},
                 {7, 4},
                 {7, 4},
                 [](CWnd& c) {
                     auto* spin = static_cast<TQCustomIntegerEditBox&>(c).SpinButton();
                     return spin && (spin->GestureRunning() || spin->Repeating());
                 },
                 false,
                 [](CWnd& c) {
                     auto* spin = static_cast<TQCustomIntegerEditBox&>(c).SpinButton();
                     return spin ? spin->GetSafeHwnd() : HWND{};
                 }});
    return f;
}

// One row of the table, played inside the dialog's loop. Failures are
// recorded with gtest as they come.
void Play(TableDialog& d, const Family& family, Situation situation) {
    HWND dialog = d.GetSafeHwnd();
    const LiveCounts start = CurrentLiveCounts();
    std::unique_ptr<CWnd> control = family.make(dialog);
    ASSERT_TRUE(control && control->GetSafeHwnd()) << "not made";
    HWND target = family.part ? family.part(*control) : control->GetSafeHwnd();
    ASSERT_TRUE(target) << "no part to press";
    HWND controlWindow = control->GetSafeHwnd();
    Run(dialog, 50);

    const bool drag =
        situation == Situation::EscapeDuringDrag || situation == Situation::CaptureLost;
    const POINT press = drag ? family.dragFrom : family.holdAt;
    Input(dialog, MOUSEEVENTF_MOVE, ToScreen(target, press));
    Input(dialog, MOUSEEVENTF_LEFTDOWN);
    if (family.clickOpens) Input(dialog, MOUSEEVENTF_LEFTUP);
    if (drag && !family.clickOpens) {
        const POINT to = family.dragTo;
        for (int k = 1; k <= 4; ++k)
            Input(dialog, MOUSEEVENTF_MOVE,
                  ToScreen(target, POINT{press.x + (to.x - press.x) * k / 4,
                                         press.y + (to.y - press.y) * k / 4}));
    }
    Run(dialog, drag ? 50 : 700);  // a hold repeats for a while
    EXPECT_TRUE(family.busy(*control)) << "the gesture did not start";

    switch (situation) {
        case Situation::EscapeDuringDrag: Key(dialog, VK_ESCAPE); break;
        case Situation::FocusLostDuringHold: Key(dialog, VK_TAB); break;
        case Situation::CaptureLost: SetCapture(dialog); break;
        case Situation::Disabled: EnableWindow(controlWindow, FALSE); break;
        case Situation::Destroyed: control.reset(); break;
    }
    Run(dialog, 50);
    ASSERT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the dialog closed";
    if (control) EXPECT_FALSE(family.busy(*control)) << "the gesture goes on";
    const std::size_t heardAtEnd = d.heard.size();
    Run(dialog, 400);
    // Nothing more, not even when the button comes up.
    if (situation == Situation::CaptureLost) ReleaseCapture();
    Input(dialog, MOUSEEVENTF_LEFTUP);
    Run(dialog, 100);
    std::string more;
    for (std::size_t i = heardAtEnd; i < d.heard.size(); ++i) more += d.heard[i] + "; ";
    EXPECT_EQ(more, "") << "heard after the gesture ended";
    if (situation == Situation::Disabled && control) EnableWindow(controlWindow, TRUE);
    control.reset();
    Run(dialog, 30);
    EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(start));
    EXPECT_NE(GetCapture(), controlWindow);
    SetFocus(GetDlgItem(dialog, kOtherButton));
}
}  // namespace

TEST(GestureTable, EveryFamilyEndsEveryGestureAloneInsideTheDialog) {
    const Situation situations[] = {Situation::EscapeDuringDrag, Situation::FocusLostDuringHold,
                                    Situation::CaptureLost, Situation::Disabled,
                                    Situation::Destroyed};
    for (const Family& family : Families()) {
        for (Situation situation : situations) {
            SCOPED_TRACE(std::string(family.name) + ", " + Name(situation));
            TableDialog dialog;
            dialog.scenario = [&](TableDialog& d) { Play(d, family, situation); };
            EXPECT_EQ(dialog.DoModal(), IDOK) << "the dialog ended by itself";
        }
    }
}
