#include "NavigationRepeat.h"

void NavigationRepeat::Press(std::uint32_t now) {
    held_ = true;
    previous_ = now;
}

std::int32_t NavigationRepeat::Elapsed(std::uint32_t now) {
    const std::int32_t elapsed = std::int32_t(now - previous_);
    previous_ = now;
    return elapsed;
}

bool NavigationRepeat::Tick(std::uint32_t now, RepeatReport* report) {
    if (!held_) return false;
    *report = {kRepeat, Elapsed(now)};
    return true;
}

int NavigationRepeat::Release(std::uint32_t now, RepeatReport reports[2]) {
    if (!held_) return 0;
    reports[0] = {kRepeat, Elapsed(now)};
    reports[1] = {kReleased, 0};
    held_ = false;
    return 2;
}
