/*
 * Holds two flags and the time of the last report; each repeat report carries the milliseconds
 * since the previous report, and Resume resets that time so a stretch off the button is never
 * counted.
 */
#include "NavigationRepeat.h"

void NavigationRepeat::Press(std::uint32_t now) {
    held_ = true;
    paused_ = false;
    previous_ = now;
}

std::int32_t NavigationRepeat::Elapsed(std::uint32_t now) {
    // Unsigned subtraction wraps modulo 2^32, so now = 5 after previous_ = 4294967291 gives 10.
    const std::int32_t elapsed = std::int32_t(now - previous_);
    previous_ = now;
    return elapsed;
}

bool NavigationRepeat::Tick(std::uint32_t now, RepeatReport* report) {
    if (!held_ || paused_) return false;
    *report = {kRepeat, Elapsed(now)};
    return true;
}

int NavigationRepeat::Release(std::uint32_t now, RepeatReport reports[2]) {
    if (!held_) return 0;
    int n = 0;
    if (!paused_) reports[n++] = {kRepeat, Elapsed(now)};
    reports[n++] = {kReleased, 0};
    held_ = paused_ = false;
    return n;
}

bool NavigationRepeat::Pause(std::uint32_t now, RepeatReport* report) {
    if (!held_ || paused_) return false;
    *report = {kRepeat, Elapsed(now)};
    paused_ = true;
    return true;
}

void NavigationRepeat::Resume(std::uint32_t now) {
    if (!held_ || !paused_) return;
    paused_ = false;
    previous_ = now;
}
