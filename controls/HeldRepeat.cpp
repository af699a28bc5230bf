/*
 * Turns keyboard settings into repeat timing and runs the hold's state. Press records the part and
 * asks for the first-delay timer. Each Tick reports whether to step, and only the first tick
 * restarts the timer at the interval. End clears the state and stops the timer.
 */
#include "HeldRepeat.h"

#include <algorithm>

int ScrollFirstDelayMs(int k) {
    // Delay setting 2 gives (2 + 1) x 250 = 750 ms.
    return std::min(1000, (std::clamp(k, 0, 3) + 1) * 250);
}

int ScrollRepeatMs(int s) {
    s = std::clamp(s, 0, 31);
    // Speed 31 gives 10000 / (275 + 25) = 33 ms; speed 0 gives 10000 / 25 = 400 ms.
    return 10000 / (s * 275 / 31 + 25);
}

RepeatTiming KeyboardRepeatTiming(int keyboardDelay, int keyboardSpeed) {
    RepeatTiming t;
    t.firstDelayMs = std::uint32_t(ScrollFirstDelayMs(keyboardDelay));
    t.intervalMs = std::uint32_t(ScrollRepeatMs(keyboardSpeed));
    t.pauseOffPart = true;
    return t;
}

HeldRepeat::TimerAction HeldRepeat::Press(int part, const RepeatTiming& timing) {
    if (part == 0 || part_ != 0) return {};
    part_ = part;
    over_ = true;
    first_ = true;
    timing_ = timing;
    return {TimerAction::Start, timing.firstDelayMs};
}

bool HeldRepeat::PointerOn(int part) {
    if (part_ == 0) return false;
    const bool over = part == part_;
    if (over == over_) return false;
    over_ = over;
    return true;
}

HeldRepeat::TimerAction HeldRepeat::Tick(bool& step) {
    step = false;
    if (part_ == 0) return {TimerAction::Stop, 0};
    step = over_ || !timing_.pauseOffPart;
    // Only the first tick retimes. When the interval equals the first delay, the running timer
    // already has the right period and is kept.
    if (!first_) return {};
    first_ = false;
    return timing_.intervalMs == timing_.firstDelayMs
               ? TimerAction{}
               : TimerAction{TimerAction::Start, timing_.intervalMs};
}

HeldRepeat::TimerAction HeldRepeat::End() {
    part_ = 0;
    over_ = false;
    first_ = false;
    return {TimerAction::Stop, 0};
}
