/*
 * A thread timer set by `Arm` enumerates the thread's windows and passes each visible dialog-class
 * window to the armed responder's `Visit`. `Visit` records the window, may take a screenshot and
 * play the script, then posts the OK or Cancel click. `Disarm` stops the timer and forgets which
 * dialogs were answered.
 */
#include "DialogResponder.h"

#include "DialogScript.h"
#include "ScreenCapture.h"

namespace {
// At most one responder is reached by the timer. `Arm` points this at itself and `Disarm` clears
// it only if it still points there.
DialogResponder* armed = nullptr;

// A message box shows its message in a static with this id.
constexpr int kMessageBoxTextId = 0xFFFF;

std::string WindowText(HWND hwnd) {
    char text[1024] = {};
    if (hwnd) GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

BOOL CALLBACK VisitThreadWindow(HWND hwnd, LPARAM) {
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (armed && std::string(cls) == "#32770" && IsWindowVisible(hwnd)) armed->Visit(hwnd);
    return TRUE;
}
}  // namespace

void DialogResponder::Arm() {
    if (options_.answer == Answer::None || timer_) return;
    armed = this;
    // A thread timer with no window fires only while this thread dispatches messages, such as
    // inside a plug-in's modal loop. A delay of 0 or less becomes 1 ms.
    timer_ = SetTimer(nullptr, 0, UINT(options_.delayMs > 0 ? options_.delayMs : 1), &OnTimer);
}

void DialogResponder::Disarm() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (armed == this) armed = nullptr;
    answered_.clear();
}

void CALLBACK DialogResponder::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    // A Windows callback: nothing may leave it as an exception.
    try {
        if (armed) EnumThreadWindows(GetCurrentThreadId(), &VisitThreadWindow, 0);
    } catch (...) {
    }
}

void DialogResponder::Visit(HWND dialog) {
    // Each dialog is handled once per arming; later ticks skip it.
    if (!answered_.insert(dialog).second) return;
    seen_.push_back({WindowText(dialog), WindowText(GetDlgItem(dialog, kMessageBoxTextId))});
    if (!options_.screenshotPath.empty() && !screenshotSaved_)
        screenshotSaved_ = SaveScreenshot(dialog);
    int id = options_.answer == Answer::Ok ? IDOK : IDCANCEL;
    const bool messageBox = GetDlgItem(dialog, kMessageBoxTextId) != nullptr;
    // The script plays at most once per responder and never on a message box. `Disarm` does not
    // reset `scriptPlayed_`.
    if (options_.script && !scriptPlayed_ && !messageBox) {
        scriptPlayed_ = true;
        const int scripted = options_.script->Play(dialog, scriptReport_);
        if (scripted) id = scripted;
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return;  // the script ended it
    }
    lastAnswer_ = std::chrono::steady_clock::now();
    // Posted rather than sent, so the click is handled by the dialog's own loop after this timer
    // callback returns.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool DialogResponder::SaveScreenshot(HWND window) {
    return CaptureWindowToPng(window, options_.screenshotPath, screenshotError);
}
