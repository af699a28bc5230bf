/*
 * Keeps the one module-wide LiveCounts that owners adjust, formats it as a single line of
 * name=value pairs, and publishes that line into the process environment when diagnostics are
 * wanted.
 */
#include "LiveCounts.h"

#include <cstdlib>

#include "Diagnostics.h"
#include "ProcessEnvironment.h"

LiveCounts& CurrentLiveCounts() {
    // Built on first use, so an owner that counts during the static construction of another object
    // still finds it.
    static LiveCounts counts;
    return counts;
}

std::string FormatLiveCounts(const LiveCounts& c) {
    return "gdi=" + std::to_string(c.gdiObjects) + " dc=" + std::to_string(c.deviceContexts) +
           " selected=" + std::to_string(c.selectedObjects) +
           " capture=" + std::to_string(c.captures) + " timers=" + std::to_string(c.timers) +
           " cursors=" + std::to_string(c.cursors) + " windows=" + std::to_string(c.windows);
}

void PublishLiveCounts() {
    if (DiagnosticsWanted())
        WriteEnvironment("VELMORA_LIVE_OWNERS", FormatLiveCounts(CurrentLiveCounts()));
}
