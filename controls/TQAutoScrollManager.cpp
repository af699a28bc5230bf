/*
 * Scrolls the window's bars while the pointer sits within the edge margin, driven by a timer
 * between Start and Stop. Each Tick reads the pointer in client coordinates, scrolls each axis by
 * its speed and keeps fractional progress in a per-axis accumulator. It then sends the window a
 * mouse move at the same point, so the running drag sees the moved content.
 */
#include "TQAutoScrollManager.h"

void TQAutoScrollManager::Start() {
    if (!enabled || active_) return;
    // Accumulators restart at zero, so leftover fractions from a previous scroll do not add a
    // step.
    accumulatorX_ = accumulatorY_ = 0;
    active_ = true;
    // A non-positive interval falls back to 100 ms for the timer.
    StartTimer(UINT(settings.intervalMs > 0 ? settings.intervalMs : 100));
}

void TQAutoScrollManager::Tick() {
    if (!active_) return;
    // The scroll comes before the mouse move, so the move handler reads the already moved content.
    StepFor(GetCursorInClient());
    SendCurrentMove();
}

void TQAutoScrollManager::StepFor(POINT p) {
    const RECT client = GetClientArea();
    ScrollAxis(SB_HORZ, AutoScrollAxisFor(p.x, client.left, client.right), settings.horizontalSpeed,
               accumulatorX_);
    ScrollAxis(SB_VERT, AutoScrollAxisFor(p.y, client.top, client.bottom), settings.verticalSpeed,
               accumulatorY_);
}

void TQAutoScrollManager::Stop() {
    if (!active_) return;
    StopTimer();
    active_ = false;
}

void TQAutoScrollManager::SendCurrentMove() {
    UINT keys = 0;
    // A negative GetKeyState result means the key is down, which rebuilds the MK_ flags a real
    // move would carry.
    if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
    SendMouseMove(GetCursorInClient(), keys);
}

void TQAutoScrollManager::ScrollAxis(int bar, AutoScrollAxis where, double speed,
                                     double& accumulator) {
    if (where.distance > settings.edgeMargin) return;
    const double s =
        AutoScrollSpeedFor(speed, where.distance, settings.edgeMargin, settings.closenessScaling);
    SCROLLINFO info{};
    if (s == 0 || !GetBarInfo(bar, info)) {
        accumulator = 0;
        return;
    }
    Advance(bar, info, where.direction, s, accumulator);
}

void TQAutoScrollManager::Advance(int bar, const SCROLLINFO& info, int direction, double speed,
                                  double& accumulator) {
    const ScrollBarState state{info.nMin, info.nMax, int(info.nPage), info.nPos};
    SCROLLINFO moved = info;
    // Only the position is written back. The range and page read from the bar stay unchanged.
    moved.fMask = SIF_POS;
    moved.nPos = AdvanceAutoScroll(state, direction, speed, settings.intervalMs, accumulator);
    SetBarInfo(bar, moved);
}

bool TQAutoScrollManager::GetBarInfo(int bar, SCROLLINFO& info) {
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    return GetScrollInfo(GetWindow(), bar, &info) != FALSE;
}

void TQAutoScrollManager::SetBarInfo(int bar, const SCROLLINFO& info) {
    SetScrollInfo(GetWindow(), bar, &info, TRUE);
}

RECT TQAutoScrollManager::GetClientArea() {
    RECT r{};
    GetClientRect(GetWindow(), &r);
    return r;
}

void TQAutoScrollManager::StartTimer(UINT milliseconds) {
    timer_.Start(GetWindow(), kTimerId, milliseconds);
}

void TQAutoScrollManager::StopTimer() {
    timer_.Stop();
}

POINT TQAutoScrollManager::GetCursorInClient() {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(GetWindow(), &p);
    return p;
}

void TQAutoScrollManager::SendMouseMove(POINT p, UINT keys) {
    SendMessageA(GetWindow(), WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
}
