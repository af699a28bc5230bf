#include "TQPSNavigationButton.h"

#include <mmsystem.h>

TQPSNavigationButton::~TQPSNavigationButton() {
    // A hold cut short by the window going away still stops the timer; the
    // parent is not told, as it may be going away too.
    timer_.Stop();
    DestroyOwnWindow();
}

void TQPSNavigationButton::OnPressed() {
    // Space pressed again while held, or a press after a lost release:
    // one hold at a time.
    if (repeat_.Held()) return;
    repeat_.Press(timeGetTime());
    timer_.Start(m_hWnd, NavigationRepeat::kTimerId, NavigationRepeat::kPeriodMs);
}

bool TQPSNavigationButton::OnTimer(UINT_PTR id) {
    if (id != NavigationRepeat::kTimerId) return TQBitmapButton2::OnTimer(id);
    RepeatReport report{};
    if (repeat_.Tick(timeGetTime(), &report)) Report(report);
    return true;
}

void TQPSNavigationButton::Released() {
    RepeatReport reports[2];
    const int count = repeat_.Release(timeGetTime(), reports);
    if (count == 0) return;
    Report(reports[0]);
    timer_.Stop();
    for (int i = 1; i < count; ++i) Report(reports[i]);
}

void TQPSNavigationButton::Report(const RepeatReport& report) {
    NavigationButtonNotify n{};
    n.header.hwndFrom = m_hWnd;
    n.header.idFrom = UINT_PTR(GetDlgCtrlID());
    n.header.code = UINT(report.code);
    n.elapsed = report.elapsed;
    SendMessageA(GetParent(), WM_NOTIFY, WPARAM(n.header.idFrom), reinterpret_cast<LPARAM>(&n));
}
