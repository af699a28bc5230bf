// velmora-desktop-holder: keeps Wine's desktop process alive while tests run.
//
// Wine starts a desktop process for the first program that touches the window
// system and ends it about a second after the last one exits. That process
// inherits the starting program's standard output, so a test runner reading
// that output waits the extra second for every test. Holding one hidden
// window for the whole session keeps a single desktop process alive, started
// with its output detached. Ends on WM_CLOSE or when killed.
#include <windows.h>

int main() {
    HWND window = CreateWindowExA(0, "STATIC", "velmora-desktop-holder", WS_POPUP, 0, 0, 1, 1,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
