// HeldRepeat: what a held part of a control repeats, and when, without a
// window: a spin button's half, a scroll bar's arrow or page, a tab strip's
// arrow, a slider's track, a navigation button.
//
// The press steps once at once (the control does that itself) and starts the
// timer with the first delay; each tick steps again and runs the timer at the
// interval from then on. A part that pauses off the pointer takes no steps
// while the pointer is elsewhere and goes on when it comes back. The hold ends
// on the release and on every other way a press can end (the capture or the
// focus lost, the control disabled or destroyed, Escape): the timer stops and
// nothing steps again. The window layer carries out the timer actions the
// calls return. Times are milliseconds; parts are the control's own numbers,
// 0 for none.
#pragma once

#include <cstdint>

struct RepeatTiming {
    std::uint32_t firstDelayMs = 400;  // from the press to the first repeat
    std::uint32_t intervalMs = 50;     // between later repeats
    bool pauseOffPart = true;          // no steps while the pointer is off the part
};

// Repeat timing from the platform's keyboard settings, as the toolkit's arrows
// and pages repeat: the first delay from the delay setting k (0-3):
// (k + 1) x 250 ms, at most 1000; the repeat rate from the speed setting s
// (0-31, more counts as 31): 10000 / (s x 275 / 31 + 25) ms.
int ScrollFirstDelayMs(int keyboardDelay);
int ScrollRepeatMs(int keyboardSpeed);
RepeatTiming KeyboardRepeatTiming(int keyboardDelay, int keyboardSpeed);

class HeldRepeat {
public:
    // What the window does with its timer.
    struct TimerAction {
        enum Kind { Keep, Start, Stop } kind = Keep;
        std::uint32_t ms = 0;  // with Start
    };

    // The press on `part` (not 0) with its timing. A press while another part
    // is held is ignored (one hold at a time).
    TimerAction Press(int part, const RepeatTiming& timing);
    // The part under the pointer now; true when that changed whether the held
    // part shows pressed (the control repaints).
    bool PointerOn(int part);
    // A tick of the timer: `step` is whether to step now.
    TimerAction Tick(bool& step);
    // The hold is over, however it ended.
    TimerAction End();

    bool Held() const { return part_ != 0; }
    int Part() const { return part_; }
    // Held with the pointer on the held part: the pressed look.
    bool Pressed() const { return part_ != 0 && over_; }
    // Still waiting out the first delay.
    bool InFirstDelay() const { return part_ != 0 && first_; }

private:
    int part_ = 0;
    bool over_ = false;
    bool first_ = false;
    RepeatTiming timing_;
};
