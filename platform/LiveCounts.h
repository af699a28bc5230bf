// LiveCounts: how many window-system resources the owners of this module hold
// right now: GDI objects, device contexts, objects selected into them, mouse
// captures, window timers, loaded cursors and windows of our own classes.
//
// Every owner (see GdiOwners.h, WindowTimer, MouseCapture, CWnd::CreateEx)
// counts what it takes and gives back, so a leak shows as a count that does not
// return to where it started. The counts exist because the system's own
// counters cannot be trusted here: Wine answers 0 to GetGuiResources. They are
// touched on the UI thread only.
#pragma once

#include <string>

struct LiveCounts {
    int gdiObjects = 0;
    int deviceContexts = 0;
    int selectedObjects = 0;
    int captures = 0;
    int timers = 0;
    int cursors = 0;
    int windows = 0;

    bool operator==(const LiveCounts& o) const {
        return gdiObjects == o.gdiObjects && deviceContexts == o.deviceContexts &&
               selectedObjects == o.selectedObjects && captures == o.captures &&
               timers == o.timers && cursors == o.cursors && windows == o.windows;
    }
    bool operator!=(const LiveCounts& o) const { return !(*this == o); }
};

// The module's counts, changed by the owners.
LiveCounts& CurrentLiveCounts();

// "gdi=0 dc=0 selected=0 capture=0 timers=0 cursors=0 windows=0".
std::string FormatLiveCounts(const LiveCounts& counts);

// When the environment variable VELMORA_DIAGNOSTICS was "1" at the first call,
// writes the formatted counts into the process environment variable
// VELMORA_LIVE_OWNERS, where a host that checks for leaks reads them without
// any export beyond the entry point. Otherwise does nothing.
void PublishLiveCounts();
