// SyntheticInput: real mouse and key input for scripted dialogs and window
// tests (Windows only). Only SendInput updates the key state, gives double
// clicks and reaches a window that holds the capture; posted messages do not.
#pragma once

#include <windows.h>

#include "MessagePump.h"

// One mouse event; with MOUSEEVENTF_MOVE the pointer goes to `screen`
// (pixels). An absolute coordinate lands on pixel (dx * width) >> 16, so the
// value is rounded up. `wheel` is the distance of a wheel event.
inline void SendMouseInput(DWORD flags, POINT screen = {0, 0}, int wheel = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    if (flags & MOUSEEVENTF_MOVE) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        in.mi.dx = LONG((LONGLONG(screen.x) * 65536 + w - 1) / w);
        in.mi.dy = LONG((LONGLONG(screen.y) * 65536 + h - 1) / h);
        flags |= MOUSEEVENTF_ABSOLUTE;
    }
    in.mi.mouseData = DWORD(wheel);
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

inline void SendKeyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

// One character typed as the keyboard's packet key: the focused window gets
// it as WM_CHAR whatever the layout.
inline void SendCharInput(wchar_t ch) {
    INPUT in[2]{};
    for (int k = 0; k < 2; ++k) {
        in[k].type = INPUT_KEYBOARD;
        in[k].ki.wScan = WORD(ch);
        in[k].ki.dwFlags = KEYEVENTF_UNICODE | (k ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, in, sizeof(INPUT));
}
