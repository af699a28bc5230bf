// DialogInput: real input on a played dialog, one event at a time, each
// followed by a short run of the dialog's own loop so the event has arrived
// before the next (Windows only). Shared by the scripted actions and the soak.
// Points are screen pixels unless a name says client.
#pragma once

#include <windows.h>

#include <string>

// Runs the thread's messages for `milliseconds`, with `dialog`'s keyboard
// navigation first, as its own modal loop would.
void PumpDialog(HWND dialog, DWORD milliseconds);
// One mouse event (SendMouseInput), then 20 ms of the dialog's loop.
void MouseEvent(HWND dialog, DWORD flags, POINT screen = {0, 0}, int wheel = 0);
// One key going down or up, then 10 ms of the dialog's loop.
void KeyEvent(HWND dialog, WORD vk, bool up);
// A client point of `control` on the screen.
POINT ScreenPoint(HWND control, int x, int y);
// The centre of `control`'s client area on the screen.
POINT Centre(HWND control);
// The class name of a window ("" for none).
std::string ClassOf(HWND window);
