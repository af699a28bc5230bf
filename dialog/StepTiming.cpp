/*
 * Times steps with the performance counter and, only when diagnostics are switched on, publishes
 * the render and paint durations as a process environment variable.
 */
#include "StepTiming.h"

#include <string>

#include "ProcessEnvironment.h"

std::int64_t StepClock::MicrosecondsSince(const StepClock& earlier) const {
    // The counter frequency is read once and reused. Ticks are multiplied before dividing to keep
    // precision: 30000 ticks at 10000000 per second gives 3000 µs.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return (at_.QuadPart - earlier.at_.QuadPart) * 1000000 / frequency;
}

void PublishStepParts(std::int64_t renderMicroseconds, std::int64_t paintMicroseconds) {
    // The variable is read on the first call only, so later changes to it have no effect.
    static const bool wanted = ReadEnvironment("VELMORA_DIAGNOSTICS") == "1";
    if (!wanted) return;
    WriteEnvironment("VELMORA_LAST_STEP", "render=" + std::to_string(renderMicroseconds) +
                                              " paint=" + std::to_string(paintMicroseconds));
}
