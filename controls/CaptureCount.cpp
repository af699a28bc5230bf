#include "CaptureCount.h"

bool CaptureCount::Acquire() {
    if (count_ < 0) count_ = 0;
    const bool captureNow = count_ == 0;
    ++count_;
    return captureNow;
}

bool CaptureCount::Release() {
    const bool releaseNow = count_ == 1;
    // Releases without a matching acquire go negative; the next acquire
    // resets the count, so they cannot hide a later capture.
    if (count_ > -1) --count_;
    return releaseNow;
}
