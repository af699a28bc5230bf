// Counted mouse capture: nested requests (a drop-down and a drag share the
// capture) stay balanced. The window layer captures the mouse when Acquire()
// returns true and releases it when Release() returns true.
#pragma once

#include <cstdint>

class CaptureCount {
public:
    // A negative count (an unbalanced release) is first reset to 0. True when
    // the count was 0, that is when the mouse must be captured now.
    bool Acquire();
    // True when the count was 1, that is when the capture must be released now.
    bool Release();
    // The window lost the capture to someone else: nothing is held any more.
    void Lost() { count_ = 0; }
    std::int32_t Count() const { return count_; }

private:
    std::int32_t count_ = 0;
};
