// Small helpers the window tests share: running the message loop for a while,
// packing client points into message parameters, and real mouse input.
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

// Real mouse input (screen pixels with MOUSEEVENTF_MOVE), then time for it to arrive.
inline void MouseInput(DWORD flags, POINT screen = {0, 0}) {
    SendMouseInput(flags, screen);
    Pump(30);
}

inline POINT ToScreen(HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
}
