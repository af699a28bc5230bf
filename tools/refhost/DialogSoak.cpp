#include "DialogSoak.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "DialogInput.h"

namespace {
// A generator of our own (xorshift32): the standard distributions are not the
// same on every library, and a seed must replay the same choices everywhere.
class SoakRandom {
public:
    explicit SoakRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (!state_) state_ = 1;
    }
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 .. n - 1.
    int Below(int n) { return n > 0 ? int(Next() % std::uint32_t(n)) : 0; }
    bool Percent(int p) { return Below(100) < p; }

private:
    std::uint32_t state_;
};

// The soak being played, for the watchdog timer.
struct SoakState {
    HWND dialog = nullptr;
    int menusClosed = 0;
    int windowsClosed = 0;
    std::set<HWND> closing;
};
SoakState* running = nullptr;

std::string TextOf(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// OK, Cancel and Help end the dialog or leave it: never touched.
bool IsForbidden(HWND dialog, HWND window) {
    if (!window || GetParent(window) != dialog) return false;
    const int id = GetDlgCtrlID(window);
    if (id == IDOK || id == IDCANCEL) return true;
    const std::string text = TextOf(window);
    return text == "Help" || text == "&Help";
}

// Whether `window` belongs to the dialog: one of its descendants, or a popup
// it owns (an open drop-down list, the locator).
bool BelongsTo(HWND dialog, HWND window) {
    if (!window) return false;
    if (window == dialog || IsChild(dialog, window)) return true;
    for (HWND owner = GetWindow(GetAncestor(window, GA_ROOT), GW_OWNER); owner;
         owner = GetWindow(owner, GW_OWNER))
        if (owner == dialog || IsChild(dialog, owner)) return true;
    return false;
}

// A screen point a careless user may click: on the dialog or what it owns,
// not on OK, Cancel or Help.
bool Allowed(HWND dialog, POINT p) {
    HWND under = WindowFromPoint(p);
    return BelongsTo(dialog, under) && !IsForbidden(dialog, under);
}

struct TargetList {
    HWND dialog;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTarget(HWND window, LPARAM lp) {
    auto* list = reinterpret_cast<TargetList*>(lp);
    if (IsWindowVisible(window) && !IsForbidden(list->dialog, window))
        list->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectPopup(HWND window, LPARAM lp) {
    auto* list = reinterpret_cast<TargetList*>(lp);
    if (window != list->dialog && IsWindowVisible(window) && BelongsTo(list->dialog, window) &&
        ClassOf(window) != "tooltips_class32")
        list->windows.push_back(window);
    return TRUE;
}

// What the soak may aim at now: the dialog, its visible controls and pages,
// and the popups it owns.
std::vector<HWND> Targets(HWND dialog) {
    TargetList list{dialog, {dialog}};
    EnumChildWindows(dialog, &CollectTarget, reinterpret_cast<LPARAM>(&list));
    EnumThreadWindows(GetCurrentThreadId(), &CollectPopup, reinterpret_cast<LPARAM>(&list));
    return list.windows;
}

bool PickPoint(HWND dialog, HWND target, SoakRandom& random, POINT& point) {
    RECT r{};
    GetClientRect(target, &r);
    if (r.right <= 0 || r.bottom <= 0) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const POINT p = ScreenPoint(target, random.Below(r.right), random.Below(r.bottom));
        if (Allowed(dialog, p)) {
            point = p;
            return true;
        }
    }
    return false;
}

// "11009 (TQControl...)" for the window under a point, for the report.
std::string Describe(POINT p) {
    HWND under = WindowFromPoint(p);
    char text[160];
    std::snprintf(text, sizeof text, "%d,%d on %d (%s)", int(p.x), int(p.y),
                  under ? GetDlgCtrlID(under) : 0, ClassOf(under).c_str());
    return text;
}

BOOL CALLBACK CancelForeignDialog(HWND window, LPARAM) {
    SoakState* s = running;
    if (!s || window == s->dialog || !IsWindowVisible(window) || ClassOf(window) != "#32770")
        return TRUE;
    if (s->closing.insert(window).second) {
        ++s->windowsClosed;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return TRUE;
}

// Menus and modal windows run loops of their own inside the action that
// opened them; this thread timer, which those loops dispatch too, closes
// them so that the soak goes on.
void CloseMenusAndModalWindows() {
    if (!running) return;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
        (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE))) {
        ++running->menusClosed;
        EndMenu();
    }
    EnumThreadWindows(GetCurrentThreadId(), &CancelForeignDialog, 0);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    // A Windows callback: nothing may leave it as an exception.
    try {
        CloseMenusAndModalWindows();
    } catch (...) {
    }
}

constexpr WORD kKeys[] = {VK_TAB,  VK_LEFT,  VK_RIGHT,  VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR,
                          VK_NEXT, VK_SPACE, VK_DELETE, VK_F2, '0',     '1',     '2',    '3',
                          '4',     '5',      '6',       '7',   '8',     '9'};

const char* KeyName(WORD vk) {
    switch (vk) {
        case VK_TAB: return "tab";
        case VK_LEFT: return "left";
        case VK_RIGHT: return "right";
        case VK_UP: return "up";
        case VK_DOWN: return "down";
        case VK_HOME: return "home";
        case VK_END: return "end";
        case VK_PRIOR: return "pageup";
        case VK_NEXT: return "pagedown";
        case VK_SPACE: return "space";
        case VK_DELETE: return "delete";
        case VK_F2: return "f2";
        default: return "digit";
    }
}

class Soaker {
public:
    Soaker(HWND dialog, std::uint32_t seed, std::vector<std::string>& report)
        : dialog_(dialog), random_(seed), report_(report) {}

    void Act(int n, int total) {
        const std::vector<HWND> targets = Targets(dialog_);
        HWND target = targets[std::size_t(random_.Below(int(targets.size())))];
        const int kind = random_.Below(100);
        std::string what;
        if (kind < 30)
            what = PressKey();
        else if (!PickPoint(dialog_, target, random_, at_))
            what = "nothing to aim at";
        else if (kind < 48)
            what = Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, "click");
        else if (kind < 55)
            what = DoubleClick();
        else if (kind < 61)
            what = Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, "right click");
        else if (kind < 69)
            what = Hold();
        else if (kind < 84)
            what = Drag(targets);
        else
            what = Wheel();
        char line[320];
        std::snprintf(line, sizeof line, "soak %d/%d: %s", n, total, what.c_str());
        report_.push_back(line);
        Pump(20 + DWORD(random_.Below(120)));
        // The active dialog always has a control with the focus: without one
        // the user's keys go nowhere until the next click.
        if (GetActiveWindow() == dialog_ && !GetFocus())
            report_.push_back("soak " + std::to_string(n) + ": " + kNoFocus);
    }

private:
    void Pump(DWORD ms) { PumpDialog(dialog_, ms); }
    void Mouse(DWORD flags, POINT p = {0, 0}, int wheel = 0) {
        MouseEvent(dialog_, flags, p, wheel);
    }
    void Key(WORD vk, bool up) { KeyEvent(dialog_, vk, up); }

    std::string Click(DWORD down, DWORD up, const char* name) {
        const std::string where = Describe(at_);
        Mouse(MOUSEEVENTF_MOVE, at_);
        Mouse(down);
        Mouse(up);
        return std::string(name) + " " + where;
    }

    std::string DoubleClick() {
        const std::string where = Describe(at_);
        Mouse(MOUSEEVENTF_MOVE, at_);
        for (int k = 0; k < 2; ++k) {
            Mouse(MOUSEEVENTF_LEFTDOWN);
            Mouse(MOUSEEVENTF_LEFTUP);
        }
        return "double click " + where;
    }

    std::string Hold() {
        const std::string where = Describe(at_);
        const int ms = 100 + random_.Below(800);
        Mouse(MOUSEEVENTF_MOVE, at_);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Pump(DWORD(ms));
        Mouse(MOUSEEVENTF_LEFTUP);
        return "hold " + std::to_string(ms) + " ms " + where;
    }

    std::string Drag(const std::vector<HWND>& targets) {
        const bool right = random_.Percent(25);
        POINT to = at_;
        // Within the same control as often as across the dialog.
        HWND end = random_.Percent(50) ? WindowFromPoint(at_)
                                       : targets[std::size_t(random_.Below(int(targets.size())))];
        if (!end || !PickPoint(dialog_, end, random_, to)) to = at_;
        const std::string line =
            std::string(right ? "right drag " : "drag ") + Describe(at_) + " to " + Describe(to);
        const POINT from = at_;
        Mouse(MOUSEEVENTF_MOVE, from);
        Mouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        const int steps = 3 + random_.Below(8);
        for (int k = 1; k <= steps; ++k)
            Mouse(MOUSEEVENTF_MOVE, POINT{from.x + (to.x - from.x) * k / steps,
                                          from.y + (to.y - from.y) * k / steps});
        Mouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
        return line;
    }

    std::string Wheel() {
        const bool shift = random_.Percent(25), ctrl = random_.Percent(25),
                   alt = random_.Percent(20);
        int count = 1 + random_.Below(3);
        if (random_.Percent(50)) count = -count;
        const std::string line = "wheel " + std::to_string(count) + (shift ? " shift" : "") +
                                 (ctrl ? " ctrl" : "") + (alt ? " alt" : "") + " " + Describe(at_);
        Mouse(MOUSEEVENTF_MOVE, at_);
        if (shift) Key(VK_SHIFT, false);
        if (ctrl) Key(VK_CONTROL, false);
        if (alt) Key(VK_MENU, false);
        for (int k = 0; k < std::abs(count); ++k)
            Mouse(MOUSEEVENTF_WHEEL, {0, 0}, count < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
        // Alt pressed and released alone would open the window menu: a Ctrl
        // tap in between keeps it shut.
        if (alt && !ctrl) {
            Key(VK_CONTROL, false);
            Key(VK_CONTROL, true);
        }
        if (alt) Key(VK_MENU, true);
        if (ctrl) Key(VK_CONTROL, true);
        if (shift) Key(VK_SHIFT, true);
        return line;
    }

    std::string PressKey() {
        WORD vk = kKeys[random_.Below(int(sizeof kKeys / sizeof kKeys[0]))];
        if (vk >= '0' && vk <= '9') vk = WORD('0' + random_.Below(10));
        const bool shift = random_.Percent(20), ctrl = random_.Percent(10);
        HWND focus = GetFocus();
        // Space on OK, Cancel or Help would press it: the user tabs on instead.
        if (vk == VK_SPACE && IsForbidden(dialog_, focus)) vk = VK_TAB;
        const std::string line = std::string("key ") + KeyName(vk) +
                                 (vk >= '0' && vk <= '9' ? std::string(1, char(vk)) : "") +
                                 (shift ? " shift" : "") + (ctrl ? " ctrl" : "") + " to " +
                                 std::to_string(focus ? GetDlgCtrlID(focus) : 0) + " (" +
                                 ClassOf(focus) + ")";
        if (shift) Key(VK_SHIFT, false);
        if (ctrl) Key(VK_CONTROL, false);
        Key(vk, false);
        Key(vk, true);
        if (ctrl) Key(VK_CONTROL, true);
        if (shift) Key(VK_SHIFT, true);
        return line;
    }

    HWND dialog_;
    SoakRandom random_;
    std::vector<std::string>& report_;
    POINT at_{};
};
}  // namespace

void PlaySoak(HWND dialog, std::uint32_t seed, int actions, std::vector<std::string>& report) {
    SoakState state;
    state.dialog = dialog;
    SoakState* outer = running;
    running = &state;
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 150, &Watchdog);
    Soaker soaker(dialog, seed, report);
    for (int n = 1; n <= actions && IsWindow(dialog) && IsWindowVisible(dialog); ++n)
        soaker.Act(n, actions);
    // What is left open is closed; buttons and keys the soak pressed are up.
    PumpDialog(dialog, 200);
    CloseMenusAndModalWindows();
    PumpDialog(dialog, 200);
    if (watchdog) KillTimer(nullptr, watchdog);
    running = outer;
    char line[160];
    std::snprintf(line, sizeof line, "soak: seed %u, %d actions, %d menus and %d windows closed",
                  unsigned(seed), actions, state.menusClosed, state.windowsClosed);
    report.push_back(line);
}
