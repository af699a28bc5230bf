/*
 * Sends each synthetic mouse or key event and then runs the dialog's messages briefly so the event
 * is handled before the next. It also maps client coordinates of a control to screen points. For
 * example, a 200×100 client area has its centre at client point (100, 50).
 */
#include "DialogInput.h"

#include "SyntheticInput.h"

void PumpDialog(HWND dialog, DWORD milliseconds) {
    PumpMessages(milliseconds, dialog);
}

void MouseEvent(HWND dialog, DWORD flags, POINT screen, int wheel) {
    SendMouseInput(flags, screen, wheel);
    PumpDialog(dialog, 20);
}

void KeyEvent(HWND dialog, WORD vk, bool up) {
    SendKeyInput(vk, up);
    PumpDialog(dialog, 10);
}

POINT ScreenPoint(HWND control, int x, int y) {
    POINT p{x, y};
    ClientToScreen(control, &p);
    return p;
}

POINT Centre(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    return ScreenPoint(control, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    // A null window yields an empty name. Class names are truncated to 63 characters.
    if (window) GetClassNameA(window, name, sizeof name);
    return name;
}
