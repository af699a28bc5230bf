#include "WindowDpi.h"

namespace {

// An entry of user32 that not every system has (GetDpiForWindow from
// Windows 10 1607 on), or null; looked up once per entry.
template <typename Fn>
Fn User32Entry(const char* name) {
    HMODULE user = GetModuleHandleA("user32.dll");
    return user ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user, name)))
                : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

GetDpiForWindowFn DpiForWindowEntry() {
    static const auto entry = User32Entry<GetDpiForWindowFn>("GetDpiForWindow");
    return entry;
}

GetSystemMetricsForDpiFn MetricsForDpiEntry() {
    static const auto entry = User32Entry<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    return entry;
}

// Without GetDpiForWindow: the screen's device context, which is what older
// systems scale by.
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
