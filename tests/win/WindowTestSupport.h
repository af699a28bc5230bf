// Small helpers the window tests share: running the message loop for a while
// and packing client points into message parameters.
#pragma once

#include <windows.h>

#include "SyntheticInput.h"

// Dispatches this thread's messages for `milliseconds`; 0 empties the queue once.
inline void Pump(DWORD milliseconds) {
    PumpMessages(milliseconds);
}

// A client point as the mouse messages carry it.
inline LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}
