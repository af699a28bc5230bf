#include "TQPSNavigationButton.h"

#include <mmsystem.h>

TQPSNavigationButton::~TQPSNavigationButton() {
    // A hold cut short by the window going away still stops the timer; the
    // parent is not told, as it may be going away too.
    hold_.End();
    DestroyOwnWindow();
}

void TQPSNavigationButton::OnPressed() {
    // Space pressed again while held, or a press after a lost release:
    // one hold at a time.
    if (repeat_.Held()) return;
    repeat_.Press(timeGetTime());
    hold_.Press(m_hWnd, NavigationRepeat::kTimerId, 1,
                RepeatTiming{NavigationRepeat::kPeriodMs, NavigationRepeat::kPeriodMs,
                             /*pauseOffPart=*/true});
}

void TQPSNavigationButton::OnPointerOver(bool over) {
    hold_.PointerOn(over ? 1 : 0);
    RepeatReport report{};
    if (!over && repeat_.Pause(timeGetTime(), &report))
        Report(report);
    else if (over)
        repeat_.Resume(timeGetTime());
}

bool TQPSNavigationButton::OnTimer(UINT_PTR id) {
    bool step = false;
    if (!hold_.OnTimer(id, step)) return TQBitmapButton2::OnTimer(id);
    RepeatReport report{};
    if (step && repeat_.Tick(timeGetTime(), &report)) Report(report);
    return true;
}

void TQPSNavigationButton::Released() {
    RepeatReport reports[2];
    const int count = repeat_.Release(timeGetTime(), reports);
    hold_.End();
    for (int i = 0; i < count; ++i) Report(reports[i]);
}

void TQPSNavigationButton::Report(const RepeatReport& report) {
    NavigationButtonNotify n{};
    n.header.hwndFrom = m_hWnd;
    n.header.idFrom = UINT_PTR(GetDlgCtrlID());
    n.header.code = UINT(report.code);
    n.elapsed = report.elapsed;
    SendMessageA(GetParent(), WM_NOTIFY, WPARAM(n.header.idFrom), reinterpret_cast<LPARAM>(&n));
}
