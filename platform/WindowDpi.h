// Where the display scale comes from: the dots per inch of a window's top-level
// ancestor (the dialog), so a control and its dialog always agree. Per-monitor
// aware threads get the monitor's DPI; others get the system's (or 96 when the
// system stretches the window for them).
#pragma once

#include <windows.h>

#include "DisplayScale.h"

DisplayScale ScaleOfWindow(HWND window);

// A system metric (scroll bar width, frame) for that scale: what the system
// would give a window at that DPI; the plain metric where the system cannot
// say per DPI.
int SystemMetricAt(int index, const DisplayScale& scale);
