// StepTiming: how long the parts of one navigation step took, for a host
// that measures the dialog. With VELMORA_DIAGNOSTICS=1 in the environment when
// the library loaded, each step writes "render=US paint=US" (microseconds)
// into the process variable VELMORA_LAST_STEP; otherwise nothing is written.
#pragma once

#include <windows.h>

#include <cstdint>

class StepClock {
public:
    StepClock() { QueryPerformanceCounter(&at_); }
    std::int64_t MicrosecondsSince(const StepClock& earlier) const;

private:
    LARGE_INTEGER at_;
};

void PublishStepParts(std::int64_t renderMicroseconds, std::int64_t paintMicroseconds);
