/*
 * Parses a line-based script of actions into `actions_` and plays them on a dialog with real mouse
 * and keyboard input, checking each action against a verb list with a minimum count of numbers.
 * During `Play`, `playedDialog` names the dialog so every wait and input event runs that dialog's
 * keyboard navigation. `Play` stops when the dialog hides or at an ok or cancel line, and returns
 * IDOK, IDCANCEL or 0. A `choose` line arms the shared `fileChoice`, and the next `click` starts a
 * timer that fills in and confirms the open-file dialog the click opens. The `bench` and
 * `helpcall` actions read figures the library leaves in environment variables.
 */
#include "DialogScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DialogInput.h"
#include "DialogTextFit.h"
#include "DialogSoak.h"
#include "ScreenCapture.h"
#include "SyntheticInput.h"

namespace {
struct Grammar {
    const char* verb;
    int numbers;  // numbers the verb takes (at least)
};
// Counts are minimums: extra numbers and words are accepted. For example, `drag 5 0 0 40 40 right`
// gives the id and four coordinates, plus the word "right".
constexpr Grammar kGrammar[] = {
    {"wait", 1},     {"click", 1},     {"drag", 5},    {"hold", 2},    {"wheel", 2},
    {"bench", 2},    {"probe", 1},     {"key", 1},     {"focus", 0},   {"screenshot", 0},
    {"ok", 0},       {"cancel", 0},    {"item", 2},    {"choose", 0},  {"remove", 0},
    {"type", 1},     {"press", 1},     {"release", 0}, {"pixels", 0},  {"soak", 2},
    {"helpcall", 0}, {"helpwalk", 1},  {"moveto", 3},  {"keydown", 1}, {"keyup", 0},
    {"texts", 0},    {"dpichanged", 2}};

// The dialog being played: the script's waits run its keyboard navigation
// as its own modal loop would.
HWND playedDialog = nullptr;

// These three helpers send all input through `playedDialog`, which `Play` sets for its duration.
void Pump(DWORD ms) {
    PumpDialog(playedDialog, ms);
}

void Mouse(DWORD flags, POINT screen = {0, 0}, int wheel = 0) {
    MouseEvent(playedDialog, flags, screen, wheel);
}

void Key(WORD vk, bool up) {
    KeyEvent(playedDialog, vk, up);
}

// Key names a script may use; anything else is not a key.
WORD KeyCode(const std::string& name) {
    static const struct {
        const char* name;
        WORD vk;
    } keys[] = {{"left", VK_LEFT},     {"right", VK_RIGHT},   {"up", VK_UP},
                {"down", VK_DOWN},     {"home", VK_HOME},     {"end", VK_END},
                {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT}, {"space", VK_SPACE},
                {"enter", VK_RETURN},  {"escape", VK_ESCAPE}, {"tab", VK_TAB},
                {"delete", VK_DELETE}, {"f1", VK_F1},         {"f2", VK_F2}};
    // Names must match exactly in lower case, so "Left" is not a key and yields 0.
    for (const auto& k : keys)
        if (name == k.name) return k.vk;
    return 0;
}

struct ControlSearch {
    int id;
    HWND found;
    const char* className;  // null: any class
};

// A stdcall function, as x86 needs for the enumeration callback.
BOOL CALLBACK MatchControl(HWND child, LPARAM lp) {
    auto* s = reinterpret_cast<ControlSearch*>(lp);
    // Skips hidden children and other ids. The first match in enumeration order wins, and
    // returning FALSE stops the enumeration.
    if (GetDlgCtrlID(child) != s->id || !IsWindowVisible(child)) return TRUE;
    if (s->className) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        // The class comparison ignores case. A null `className` accepts any class.
        if (lstrcmpiA(name, s->className) != 0) return TRUE;
    }
    s->found = child;
    return FALSE;
}

// The first visible list box with `id` anywhere inside the dialog.
HWND FindListBox(HWND dialog, int id) {
    // Filters on the list-box class so another control sharing the id is not chosen.
    ControlSearch search{id, nullptr, "ListBox"};
    EnumChildWindows(dialog, &MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The file the next open-file dialog is to return, typed into its name box
// and confirmed from a timer inside the dialog's own loop.
struct FileChoice {
    HWND owner = nullptr;  // the played dialog
    std::string path;
    // Counts timer ticks that found no chooser. `done` makes later ticks do nothing.
    int ticks = 0;
    bool done = false;
};
// Set by a `choose` line, used by the next `click`, then reset after that click whether or not it
// was used.
FileChoice fileChoice;

struct ChooserSearch {
    HWND exclude;
    HWND found;
};

BOOL CALLBACK MatchChooser(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ChooserSearch*>(lp);
    char name[16] = {};
    GetClassNameA(w, name, sizeof name);
    // Skips the played dialog itself, hidden windows and windows that are not of the dialog class.
    if (w == s->exclude || !IsWindowVisible(w) || lstrcmpA(name, "#32770") != 0) return TRUE;
    // The explorer dialog's name box: the combo box cmb13, or the edit edt1.
    if (!GetDlgItem(w, 0x47C) && !GetDlgItem(w, 0x480)) return TRUE;
    s->found = w;
    return FALSE;
}

void CALLBACK DriveFileChooser(HWND, UINT, UINT_PTR, DWORD) {
    if (fileChoice.done) return;
    ChooserSearch search{fileChoice.owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &MatchChooser, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        // At the 100 ms interval set in `Play`, 100 empty ticks end the wait.
        fileChoice.done = ++fileChoice.ticks > 100;  // ten seconds without a chooser
        return;
    }
    // Both ids are written because a chooser has one or the other.
    SetDlgItemTextA(search.found, 0x47C, fileChoice.path.c_str());
    SetDlgItemTextA(search.found, 0x480, fileChoice.path.c_str());
    // The posted OK click confirms the typed path in the chooser's own loop.
    PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    fileChoice.done = true;
}

// Deletes a file, or a folder with everything in it.
void RemovePath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A path that does not exist is left alone.
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            // Skips the `.` and `..` entries. Contents are removed before their folder.
            if (name != "." && name != "..") RemovePath(path + "\\" + name);
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

// The dialog's own item with `id`, else the first visible descendant with it
// (the controls of a page, a child dialog inside the dialog).
HWND FindControl(HWND dialog, int id) {
    // The dialog's direct item comes first. Otherwise `EnumChildWindows` searches every
    // descendant, with no class filter.
    if (HWND direct = GetDlgItem(dialog, id)) return direct;
    ControlSearch search{id, nullptr};
    EnumChildWindows(dialog, &MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK MatchPopup(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ChooserSearch*>(lp);
    // Tooltips are skipped because they appear merely from hovering.
    if (w == s->exclude || !IsWindowVisible(w) || ClassOf(w) == "tooltips_class32") return TRUE;
    if (!(GetWindowLongA(w, GWL_STYLE) & WS_POPUP)) return TRUE;
    s->found = w;
    return FALSE;
}

// A visible popup window of this thread other than the dialog (the preview
// locator, an open drop-down list), or null.
HWND FindPopup(HWND dialog) {
    ChooserSearch search{dialog, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &MatchPopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// "help: ..." with the library's last call of the help viewer (published
// with diagnostics on), or "help: none"; read once.
std::string TakeHelpCall() {
    char value[600] = {};
    // `n` is the length when the value fits, or the size needed when it does not, so an oversized
    // value reads as "none". The variable is cleared, so each call reports a help call only once.
    const DWORD n = GetEnvironmentVariableA("VELMORA_LAST_HELP", value, sizeof value);
    SetEnvironmentVariableA("VELMORA_LAST_HELP", nullptr);
    return std::string("help: ") + (n > 0 && n < sizeof value ? value : "none");
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    // Converts counter ticks to milliseconds. For example, 30000 ticks at 10,000,000 per second is
    // 3 ms.
    return double(to.QuadPart - from.QuadPart) * 1e3 / double(f.QuadPart);
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Rounds to the nearest index. With 5 values, p 0.5 gives index 2 and p 0.99 gives round(4.46)
    // = 4, the largest.
    const std::size_t k = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[k];
}

// The library's figures for the step just taken ("render=US paint=US"),
// which it publishes when diagnostics are on.
bool LastStepParts(double& renderMs, double& paintMs) {
    char value[128] = {};
    if (!GetEnvironmentVariableA("VELMORA_LAST_STEP", value, sizeof value)) return false;
    long render = 0, paint = 0;
    // The library's figures are microseconds: `render=1500` becomes 1.5 ms.
    if (std::sscanf(value, "render=%ld paint=%ld", &render, &paint) != 2) return false;
    renderMs = render / 1e3;
    paintMs = paint / 1e3;
    return true;
}

void Bench(HWND control, int steps, std::vector<std::string>& report) {
    // `WM_MOUSEWHEEL` takes screen coordinates, so the wheel position is the control's centre on
    // screen.
    const POINT at = Centre(control);
    RECT client;
    GetClientRect(control, &client);
    // The baseline: copying one pane's worth of 32-bit pixels.
    const std::size_t bytes = std::size_t(client.right) * client.bottom * 4;
    std::vector<unsigned char> a(bytes, 1), b(bytes);
    std::vector<double> step, render, paint, copy;
    // Cleared first so a figure left from before the bench is not counted.
    SetEnvironmentVariableA("VELMORA_LAST_STEP", nullptr);
    for (int i = 0; i < steps; ++i) {
        LARGE_INTEGER t0, t1, t2;
        QueryPerformanceCounter(&t0);
        // Alternates the direction so the view swings between two states instead of running into a
        // limit.
        const short delta = (i & 1) ? -WHEEL_DELTA : WHEEL_DELTA;
        // Sent directly rather than as real input, so t0 to t1 measures exactly the control's
        // handling of one step.
        SendMessageA(control, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
        QueryPerformanceCounter(&t1);
        std::copy(a.begin(), a.end(), b.begin());
        a[i % bytes] = b[(i + 1) % bytes];  // keeps the copy from being optimised away
        QueryPerformanceCounter(&t2);
        step.push_back(Milliseconds(t0, t1));
        copy.push_back(Milliseconds(t1, t2));
        double r = 0, p = 0;
        if (LastStepParts(r, p)) {
            render.push_back(r);
            paint.push_back(p);
        }
        Pump(0);
    }
    char line[400];
    std::snprintf(line, sizeof line,
                  "bench: %d steps at %ldx%ld: step median %.3f ms p99 %.3f ms; "
                  "baseline copy of the pane's pixels median %.3f ms (step/copy %.1f)",
                  steps, long(client.right), long(client.bottom), Percentile(step, 0.5),
                  Percentile(step, 0.99), Percentile(copy, 0.5),
                  Percentile(copy, 0.5) > 0 ? Percentile(step, 0.5) / Percentile(copy, 0.5) : 0.0);
    report.push_back(line);
    if (!render.empty()) {
        std::snprintf(line, sizeof line,
                      "bench: render median %.3f ms p99 %.3f ms; paint median %.3f ms p99 %.3f ms",
                      Percentile(render, 0.5), Percentile(render, 0.99), Percentile(paint, 0.5),
                      Percentile(paint, 0.99));
        report.push_back(line);
    } else {
        report.push_back("bench: the library reported no step parts (diagnostics off?)");
    }
}
}  // namespace

bool DialogScript::Parse(const std::string& text, std::string& error) {
    // Each parse starts from an empty action list.
    actions_.clear();
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        const auto hash = raw.find('#');
        // A `#` starts a comment anywhere on the line, including inside `type` text and paths.
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        ScriptAction a;
        a.line = lineNo;
        // Blank lines and comment-only lines are skipped but still counted, so reported line
        // numbers match the file.
        if (!(words >> a.verb)) continue;
        const Grammar* g = nullptr;
        for (const Grammar& k : kGrammar)
            if (a.verb == k.verb) g = &k;
        if (!g) {
            error = "line " + std::to_string(lineNo) + ": unknown action " + a.verb;
            return false;
        }
        if (a.verb == "type") {
            // The control's id, then the text, spaces and all.
            int id = 0;
            std::string rest;
            if (!(words >> id)) {
                error = "line " + std::to_string(lineNo) + ": type needs a control id";
                return false;
            }
            // The text keeps inner spaces. Leading blanks and trailing spaces or CR are dropped,
            // and the text may be empty.
            std::getline(words >> std::ws, rest);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
            a.numbers.push_back(id);
            a.words.push_back(rest);
            actions_.push_back(a);
            continue;
        }
        if (a.verb == "choose" || a.verb == "remove") {
            // A path, spaces and all.
            std::string rest;
            std::getline(words >> std::ws, rest);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
            if (rest.empty()) {
                error = "line " + std::to_string(lineNo) + ": " + a.verb + " needs a path";
                return false;
            }
            a.words.push_back(rest);
            actions_.push_back(a);
            continue;
        }
        std::string w;
        while (words >> w) {
            char* end = nullptr;
            const long n = std::strtol(w.c_str(), &end, 10);
            // A token counts as a number only when it is all decimal, sign included. `-20` is a
            // number; `20px` is a word.
            if (end && *end == '\0' && !w.empty())
                a.numbers.push_back(int(n));
            else
                a.words.push_back(w);
        }
        // `screenshot` and `pixels` also need a word, the file they write.
        if (int(a.numbers.size()) < g->numbers ||
            ((a.verb == "screenshot" || a.verb == "pixels") && a.words.empty())) {
            error = "line " + std::to_string(lineNo) + ": " + a.verb + " needs more values";
            return false;
        }
        actions_.push_back(a);
    }
    return true;
}

bool DialogScript::Load(const std::string& path, std::string& error) {
    // Read in binary, so CRs survive to the per-line trimming.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, error);
}

int DialogScript::Play(HWND dialog, std::vector<std::string>& report) const {
    struct Playing {
        HWND previous;
        // Restores the previous dialog on every return, so a play inside another play leaves the
        // outer one intact.
        explicit Playing(HWND d) : previous(playedDialog) { playedDialog = d; }
        ~Playing() { playedDialog = previous; }
    } playing(dialog);
    // Brings the dialog to the front so the synthetic input reaches it, then lets it settle for 50
    // ms.
    SetForegroundWindow(dialog);
    Pump(50);
    for (const ScriptAction& a : actions_) {
        // A dialog that ended (Enter, Escape, a button) hides at once.
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
            report.push_back("script: the dialog closed before line " + std::to_string(a.line));
            return 0;
        }
        // The script ends here, and any lines after ok or cancel are not played.
        if (a.verb == "ok" || a.verb == "cancel") return a.verb == "ok" ? IDOK : IDCANCEL;
        if (a.verb == "wait") {
            // A negative wait becomes 0 ms.
            Pump(DWORD(std::max(a.numbers[0], 0)));
            continue;
        }
        if (a.verb == "screenshot") {
            std::string error;
            if (!CaptureWindowToPng(dialog, a.words[0], error))
                report.push_back("script: screenshot failed: " + error);
            continue;
        }
        if (a.verb == "choose") {
            // Only arms the choice. The next click's timer acts on it.
            fileChoice = FileChoice{dialog, a.words.empty() ? std::string() : a.words[0]};
            continue;
        }
        if (a.verb == "remove") {
            if (!a.words.empty()) RemovePath(a.words[0]);
            continue;
        }
        if (a.verb == "soak") {
            // The first number is passed as an unsigned 32-bit value. The second is clamped to at
            // least 0.
            PlaySoak(dialog, std::uint32_t(a.numbers[0]), std::max(a.numbers[1], 0), report);
            continue;
        }
        if (a.verb == "release") {
            Mouse(MOUSEEVENTF_LEFTUP);
            continue;
        }
        if (a.verb == "keyup") {
            const WORD vk = a.words.empty() ? 0 : KeyCode(a.words[0]);
            if (vk) Key(vk, true);
            continue;
        }
        if (a.verb == "pixels") {
            // As the user sees it now: no repaint first.
            const bool popup = a.words.size() == 2 && a.words[0] == "popup";
            const bool client = a.words.size() == 2 && a.words[0] == "client";
            HWND window = nullptr;
            if (popup)
                window = FindPopup(dialog);
            else if (client)
                window = dialog;
            else if (!a.numbers.empty())
                window = FindControl(dialog, a.numbers[0]);
            // This message is reported when no window was found. A failed capture replaces it with
            // its own error.
            std::string error = "no such window";
            if (a.words.empty() || !window ||
                !CaptureWindowToPng(window, a.words.back(), error, false, client))
                report.push_back("script: line " + std::to_string(a.line) +
                                 ": pixels failed: " + error);
            continue;
        }
        if (a.verb == "helpcall") {
            report.push_back(TakeHelpCall());
            continue;
        }
        if (a.verb == "helpwalk") {
            // Each round presses Tab, reports the focused control's id, presses F1 and reports the
            // help call. The walk stops early if the dialog hides.
            for (int n = 0; n < a.numbers[0] && IsWindowVisible(dialog); ++n) {
                Key(VK_TAB, false);
                Key(VK_TAB, true);
                Pump(20);
                HWND focus = GetFocus();
                report.push_back("focus: " + std::to_string(focus ? GetDlgCtrlID(focus) : 0));
                Key(VK_F1, false);
                Key(VK_F1, true);
                Pump(20);
                report.push_back(TakeHelpCall());
                // The help viewer may have taken the focus; Tab goes on from here.
                if (focus && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
            }
            continue;
        }
        if (a.verb == "dpichanged") {
            // What the system sends a host aware per monitor when the dialog
            // reaches a display of another DPI: here the session's own DPI,
            // with the window rectangle moved by (DX, DY) as the suggestion.
            HDC screen = GetDC(nullptr);
            // The same DPI goes in both halves of wParam, so only the suggested rectangle differs
            // from the current state.
            const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
            RECT r{};
            GetWindowRect(dialog, &r);
            OffsetRect(&r, a.numbers[0], a.numbers[1]);
            SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
            Pump(50);
            GetWindowRect(dialog, &r);
            // Reports the rectangle the dialog kept after handling the message and 50 ms of its
            // loop.
            report.push_back("window: " + std::to_string(r.left) + " " + std::to_string(r.top) +
                             " " + std::to_string(r.right) + " " + std::to_string(r.bottom));
            continue;
        }
        if (a.verb == "texts") {
            for (std::string& line : ReportTextFit(dialog)) report.push_back(std::move(line));
            continue;
        }
        if (a.verb == "focus") {
            HWND focus = GetFocus();
            report.push_back("focus: " + std::to_string(focus ? GetDlgCtrlID(focus) : 0));
            continue;
        }
        // Key presses with id 0 go to whatever has the focus.
        const bool toFocus = a.verb == "key" && a.numbers[0] == 0;
        // `item` looks only for list boxes. Other actions take the dialog's item or any visible
        // descendant with the id.
        HWND control = toFocus            ? GetFocus()
                       : a.verb == "item" ? FindListBox(dialog, a.numbers[0])
                                          : FindControl(dialog, a.numbers[0]);
        // A missing control is reported, and the line is skipped without the 30 ms settle.
        if (!control) {
            report.push_back("script: line " + std::to_string(a.line) + ": no control " +
                             std::to_string(a.numbers[0]));
            continue;
        }
        if (a.verb == "click") {
            // An armed file choice is made inside the dialog the click opens.
            const bool choosing = !fileChoice.path.empty() && !fileChoice.done;
            // A thread timer fires in whatever loop is dispatching messages, including the modal
            // loop of a chooser the click opens.
            const UINT_PTR timer = choosing ? SetTimer(nullptr, 0, 100, &DriveFileChooser) : 0;
            // At the control's centre, or at a client point given after the id.
            Mouse(MOUSEEVENTF_MOVE, a.numbers.size() >= 3
                                        ? ScreenPoint(control, a.numbers[1], a.numbers[2])
                                        : Centre(control));
            Mouse(MOUSEEVENTF_LEFTDOWN);
            Mouse(MOUSEEVENTF_LEFTUP);
            if (timer) {
                // Gives the chooser time to appear and be confirmed before the timer is removed.
                Pump(200);
                KillTimer(nullptr, timer);
                if (!fileChoice.done) report.push_back("script: no file chooser opened");
                // Clears the choice whether or not it was used, so it never carries over to a
                // later click.
                fileChoice = FileChoice{};
            }
        } else if (a.verb == "type") {
            SetFocus(control);
            Pump(20);
            for (unsigned char ch : a.words[0]) {
                // Each byte's value is sent as the character code. For example, a space goes in as
                // U+0020.
                SendCharInput(wchar_t(ch));
                Pump(5);
            }
        } else if (a.verb == "item") {
            RECT r{};
            // An index past the list's end gives `LB_ERR`; that is reported, and the line is
            // skipped.
            if (SendMessageA(control, LB_GETITEMRECT, WPARAM(a.numbers[1]),
                             reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
                report.push_back("script: line " + std::to_string(a.line) + ": no item " +
                                 std::to_string(a.numbers[1]));
                continue;
            }
            Mouse(MOUSEEVENTF_MOVE,
                  ScreenPoint(control, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
            Mouse(MOUSEEVENTF_LEFTDOWN);
            Mouse(MOUSEEVENTF_LEFTUP);
        } else if (a.verb == "press") {
            Mouse(MOUSEEVENTF_MOVE, a.numbers.size() >= 3
                                        ? ScreenPoint(control, a.numbers[1], a.numbers[2])
                                        : Centre(control));
            // The button stays down until a later `release` line.
            Mouse(MOUSEEVENTF_LEFTDOWN);
        } else if (a.verb == "moveto") {
            // In steps, as a hand moves, from wherever the pointer is.
            POINT from{};
            GetCursorPos(&from);
            const POINT to = ScreenPoint(control, a.numbers[1], a.numbers[2]);
            // Moves in four equal steps. From (0,0) to (100,40) the pointer visits (25,10),
            // (50,20), (75,30) and (100,40).
            for (int k = 1; k <= 4; ++k)
                Mouse(MOUSEEVENTF_MOVE,
                      POINT{from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
        } else if (a.verb == "keydown") {
            SetFocus(control);
            Pump(20);
            const WORD vk = a.words.empty() ? 0 : KeyCode(a.words[0]);
            if (vk) Key(vk, false);
        } else if (a.verb == "hold") {
            Mouse(MOUSEEVENTF_MOVE, Centre(control));
            Mouse(MOUSEEVENTF_LEFTDOWN);
            // The button is held for the second number of milliseconds, and a negative value
            // becomes 0.
            Pump(DWORD(std::max(a.numbers[1], 0)));
            Mouse(MOUSEEVENTF_LEFTUP);
        } else if (a.verb == "drag") {
            const bool right = std::find(a.words.begin(), a.words.end(), "right") != a.words.end();
            const int x0 = a.numbers[1], y0 = a.numbers[2], x1 = a.numbers[3], y1 = a.numbers[4];
            Mouse(MOUSEEVENTF_MOVE, ScreenPoint(control, x0, y0));
            Mouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
            constexpr int kSteps = 8;
            // Eight integer steps in client coordinates. From x 0 to 40 the pointer passes 5, 10
            // and so on up to 40.
            for (int k = 1; k <= kSteps; ++k)
                Mouse(MOUSEEVENTF_MOVE, ScreenPoint(control, x0 + (x1 - x0) * k / kSteps,
                                                    y0 + (y1 - y0) * k / kSteps));
            Mouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
        } else if (a.verb == "wheel") {
            auto has = [&](const char* w) {
                return std::find(a.words.begin(), a.words.end(), w) != a.words.end();
            };
            const WORD keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
            const bool held[] = {has("shift"), has("ctrl"), has("alt")};
            Mouse(MOUSEEVENTF_MOVE, Centre(control));
            for (int k = 0; k < 3; ++k)
                if (held[k]) Key(keys[k], false);
            // The sign sets the direction and the size sets the notch count. A count of 0 sends no
            // wheel events, though the modifiers are still pressed and released.
            const int count = a.numbers[1];
            for (int n = 0; n < std::abs(count); ++n)
                Mouse(MOUSEEVENTF_WHEEL, {0, 0}, count < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
            // Alt pressed and released with no key between opens the menu:
            // a Ctrl tap in between keeps it shut.
            if (held[2] && !held[1]) {
                Key(VK_CONTROL, false);
                Key(VK_CONTROL, true);
            }
            // Modifiers are released in the reverse order of pressing.
            for (int k = 2; k >= 0; --k)
                if (held[k]) Key(keys[k], true);
        } else if (a.verb == "key") {
            // key ID NAME [COUNT] [shift] [ctrl]: the control gets the focus,
            // then the key goes down and up COUNT times with the modifiers held.
            if (!toFocus) {
                SetFocus(control);
                Pump(20);
            }
            WORD vk = 0;
            bool shift = false, ctrl = false;
            for (const std::string& w : a.words) {
                if (w == "shift")
                    shift = true;
                else if (w == "ctrl")
                    ctrl = true;
                else if (!vk)
                    vk = KeyCode(w);
            }
            // The count defaults to 1. A negative count becomes 0, which still presses and
            // releases the modifiers.
            const int count = a.numbers.size() > 1 ? std::max(a.numbers[1], 0) : 1;
            // Only the first known key name is used. With none, nothing is pressed.
            if (!vk) {
                report.push_back("script: line " + std::to_string(a.line) + ": no such key");
                continue;
            }
            if (shift) Key(VK_SHIFT, false);
            if (ctrl) Key(VK_CONTROL, false);
            for (int n = 0; n < count; ++n) {
                Key(vk, false);
                Key(vk, true);
            }
            if (ctrl) Key(VK_CONTROL, true);
            if (shift) Key(VK_SHIFT, true);
        } else if (a.verb == "probe") {
            RECT r;
            GetClientRect(control, &r);
            // The client size is the right and bottom edges. For example, `probe 1001: client 200
            // 150 enabled`.
            report.push_back("probe " + std::to_string(a.numbers[0]) + ": client " +
                             std::to_string(r.right) + " " + std::to_string(r.bottom) +
                             (IsWindowEnabled(control) ? " enabled" : " disabled"));
        } else if (a.verb == "bench") {
            Bench(control, a.numbers[1], report);
        }
        // Each control action is followed by 30 ms of the dialog's loop. The actions that use
        // `continue` skip this.
        Pump(30);
    }
    // Running out of lines returns 0, and the responder then sends its own answer.
    return 0;
}
