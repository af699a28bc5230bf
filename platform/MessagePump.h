// MessagePump: running this thread's message loop for a while (Windows only),
// for programs and tests that wait while windows work: timers fire, input
// arrives, windows paint. The one loop of its kind: the others wait in a
// dialog's or a menu's own loop.
#pragma once

#include <windows.h>

// Dispatches this thread's messages for `milliseconds`; 0 empties the queue
// once. With a `dialog`, its keyboard navigation runs first, as in its own
// modal loop (Tab, Enter, Escape, mnemonics). The time is measured as a
// difference of the tick count, so it holds across the count's wrap after
// 49.7 days.
inline void PumpMessages(DWORD milliseconds, HWND dialog = nullptr) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (milliseconds) Sleep(1);
    } while (GetTickCount() - start < milliseconds);
}
