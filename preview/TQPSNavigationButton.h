// TQPSNavigationButton: the auto-repeating bitmap button beside the
// navigation pane (Windows only). While it is held it tells its parent how
// many milliseconds passed since its previous report, so that whatever the
// parent moves moves at a steady speed (see NavigationRepeat).
//
// Reports are WM_NOTIFY messages with the button's window and id: code 100
// (repeat) carries a NavigationButtonNotify, code 101 (released) a plain
// header. The repeat timer (id 17, 50 ms) runs only while the button is held
// with the pointer on it (the hold pauses off the button) and is stopped on
// every way a press ends: released, Escape, the capture or focus lost, the
// button disabled (each reported with 101), destruction (reported to no one).
#pragma once

#include <windows.h>

#include <cstdint>

#include "HeldRepeatTimer.h"
#include "NavigationRepeat.h"
#include "TQBitmapButton2.h"

// What a repeat report carries after the header.
struct NavigationButtonNotify {
    NMHDR header;
    std::int32_t elapsed;  // milliseconds since the previous report
};

class TQPSNavigationButton : public TQBitmapButton2 {
public:
    TQPSNavigationButton() = default;
    ~TQPSNavigationButton() override;

    // The running repeat timer's id, or -1.
    std::intptr_t TimerId() const {
        return hold_.Running() ? std::intptr_t(hold_.Id()) : std::intptr_t(-1);
    }

protected:
    void OnPressed() override;
    void OnReleasedInside() override { Released(); }
    void OnReleasedOutside() override { Released(); }
    void OnPointerOver(bool over) override;
    void OnPressAbandoned() override { hold_.End(); }
    bool OnTimer(UINT_PTR id) override;

private:
    void Released();
    void Report(const RepeatReport& report);

    NavigationRepeat repeat_;  // what the reports say
    HeldRepeatTimer hold_;     // when they come
};
