/*
 * Puts HeldRepeat on a window timer. Press records the window and timer id, and Apply turns each
 * returned action into starting or stopping that timer. OnTimer passes only this timer's ticks to
 * the model.
 */
#include "HeldRepeatTimer.h"

void HeldRepeatTimer::Press(HWND window, UINT_PTR id, int part, const RepeatTiming& timing) {
    // A press during a hold keeps the first hold's window and id.
    if (model_.Held()) return;
    window_ = window;
    id_ = id;
    Apply(model_.Press(part, timing));
}

bool HeldRepeatTimer::OnTimer(UINT_PTR id, bool& step) {
    step = false;
    // Another id, or a tick while the timer is not running, gives false and no step.
    if (id != id_ || !timer_.Running()) return false;
    Apply(model_.Tick(step));
    return true;
}

void HeldRepeatTimer::End() {
    Apply(model_.End());
}

// A Start is skipped while no window has been recorded.
void HeldRepeatTimer::Apply(HeldRepeat::TimerAction action) {
    if (action.kind == HeldRepeat::TimerAction::Start && window_)
        timer_.Start(window_, id_, UINT(action.ms));
    else if (action.kind == HeldRepeat::TimerAction::Stop)
        timer_.Stop();
}

RepeatTiming SystemKeyboardRepeatTiming() {
    int delay = 0;
    DWORD speed = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    return KeyboardRepeatTiming(delay, int(speed));
}
