// Small helpers the window tests share: running the message loop for a while
// and packing client points into message parameters.
#pragma once

#include <windows.h>

// Dispatches this thread's messages for `milliseconds` (timers fire, posted
// input arrives); 0 empties the queue once. Safe across the tick count's wrap.
inline void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (milliseconds) Sleep(1);
    } while (GetTickCount() - start < milliseconds);
}

// A client point as the mouse messages carry it.
inline LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}
