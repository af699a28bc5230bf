// HeldRepeatTimer: a control's held repeat with its window timer (Windows
// only): HeldRepeat decides, this carries out its timer actions on the
// control's window. The timer is an owner: it stops when the hold ends and
// when the object goes, whatever the window is doing.
#pragma once

#include <windows.h>

#include "GdiOwners.h"
#include "HeldRepeat.h"

class HeldRepeatTimer {
public:
    // The hold of `part` on `window`, with timer `id`.
    void Press(HWND window, UINT_PTR id, int part, const RepeatTiming& timing);
    // True when `id` is this repeat's timer; `step` says whether to step now.
    bool OnTimer(UINT_PTR id, bool& step);
    // The part under the pointer; true when the pressed look changed.
    bool PointerOn(int part) { return model_.PointerOn(part); }
    // The hold is over (released, cancelled, finished).
    void End();

    bool Held() const { return model_.Held(); }
    int Part() const { return model_.Part(); }
    bool Pressed() const { return model_.Pressed(); }
    bool Running() const { return timer_.Running(); }
    UINT_PTR Id() const { return id_; }

private:
    void Apply(HeldRepeat::TimerAction action);

    HeldRepeat model_;
    WindowTimer timer_;
    HWND window_ = nullptr;
    UINT_PTR id_ = 0;
};

// The repeat timing of the keyboard settings (SPI_GETKEYBOARDDELAY and
// SPI_GETKEYBOARDSPEED), as arrows and pages repeat.
RepeatTiming SystemKeyboardRepeatTiming();
