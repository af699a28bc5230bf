#include "WindowDpi.h"

namespace {

// GetDpiForWindow exists from Windows 10 1607 on; older systems answer from
// the screen's device context, which is what they scale by.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn DpiForWindowEntry() {
    static const GetDpiForWindowFn entry = [] {
        HMODULE user = GetModuleHandleA("user32.dll");
        return user ? reinterpret_cast<GetDpiForWindowFn>(
                          reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                    : nullptr;
    }();
    return entry;
}

using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

GetSystemMetricsForDpiFn MetricsForDpiEntry() {
    static const GetSystemMetricsForDpiFn entry = [] {
        HMODULE user = GetModuleHandleA("user32.dll");
        return user ? reinterpret_cast<GetSystemMetricsForDpiFn>(
                          reinterpret_cast<void*>(GetProcAddress(user, "GetSystemMetricsForDpi")))
                    : nullptr;
    }();
    return entry;
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DisplayScale::kDesignDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

DisplayScale ScaleOfWindow(HWND window) {
    HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (top && DpiForWindowEntry()) {
        const UINT dpi = DpiForWindowEntry()(top);
        if (dpi != 0) return DisplayScale::FromDpi(int(dpi));
    }
    return DisplayScale::FromDpi(ScreenDpi());
}

int SystemMetricAt(int index, const DisplayScale& scale) {
    // At 96 the plain metric: exactly what the controls have always used.
    if (scale.Unscaled() || !MetricsForDpiEntry()) return GetSystemMetrics(index);
    return MetricsForDpiEntry()(index, UINT(scale.dpi));
}
