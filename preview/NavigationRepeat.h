// NavigationRepeat: what a held navigation button reports, and when.
//
// Pressing starts a 50 ms timer and notes the time; each tick reports code
// 100 with the milliseconds since the previous report; the release reports
// 100 once more, stops the timer and reports 101. A click shorter than one
// period gives exactly one 100 and one 101. While the pointer is off the held
// button the repeat pauses: leaving reports the time held so far, coming
// back starts counting again, so the time off the button moves nothing. Times are the system's
// 32-bit millisecond clock, which wraps after about 49.7 days; differences are taken modulo 2^32 so
// a hold across the wrap still reports small times.
#pragma once

#include <cstdint>

struct RepeatReport {
    int code;
    std::int32_t elapsed;  // milliseconds, code 100 only
};

class NavigationRepeat {
public:
    static constexpr int kTimerId = 17;
    static constexpr int kPeriodMs = 50;
    static constexpr int kRepeat = 100;
    static constexpr int kReleased = 101;

    bool Held() const { return held_; }
    void Press(std::uint32_t now);
    // A tick of the repeat timer; false when the button is not held.
    bool Tick(std::uint32_t now, RepeatReport* report);
    // Fills up to two reports (100 then 101; only 101 while paused) and
    // returns their count; none when the button was not held.
    int Release(std::uint32_t now, RepeatReport reports[2]);
    // The pointer left the held button: the time held so far (false when not
    // held or paused already). Ticks report nothing until Resume.
    bool Pause(std::uint32_t now, RepeatReport* report);
    void Resume(std::uint32_t now);
    bool Paused() const { return paused_; }

private:
    std::int32_t Elapsed(std::uint32_t now);

    bool held_ = false;
    bool paused_ = false;
    std::uint32_t previous_ = 0;
};
