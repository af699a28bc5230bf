#include "DialogResponder.h"

#include "HostImage.h"

namespace {
DialogResponder* armed = nullptr;

// A message box shows its message in a static with this id.
constexpr int kMessageBoxTextId = 0xFFFF;

std::string WindowText(HWND hwnd) {
    char text[1024] = {};
    if (hwnd) GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

BOOL CALLBACK VisitThreadWindow(HWND hwnd, LPARAM) {
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (armed && std::string(cls) == "#32770" && IsWindowVisible(hwnd)) armed->Visit(hwnd);
    return TRUE;
}
}  // namespace

void DialogResponder::Arm() {
    if (options_.answer == Answer::None || timer_) return;
    armed = this;
    timer_ = SetTimer(nullptr, 0, UINT(options_.delayMs > 0 ? options_.delayMs : 1), &OnTimer);
}

void DialogResponder::Disarm() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (armed == this) armed = nullptr;
    answered_.clear();
}

void CALLBACK DialogResponder::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    // A Windows callback: nothing may leave it as an exception.
    try {
        if (armed) EnumThreadWindows(GetCurrentThreadId(), &VisitThreadWindow, 0);
    } catch (...) {
    }
}

void DialogResponder::Visit(HWND dialog) {
    if (!answered_.insert(dialog).second) return;
    seen_.push_back({WindowText(dialog), WindowText(GetDlgItem(dialog, kMessageBoxTextId))});
    if (!options_.screenshotPath.empty() && !screenshotSaved_)
        screenshotSaved_ = SaveScreenshot(dialog);
    const int id = options_.answer == Answer::Ok ? IDOK : IDCANCEL;
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool DialogResponder::SaveScreenshot(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) {
        screenshotError = "window has no area";
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (section && bits) {
        HGDIOBJ old = SelectObject(memory, section);
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        HostImage shot;
        shot.width = w;
        shot.height = h;
        shot.planes = 3;
        shot.pixels.resize(std::size_t(w) * h * 3);
        const auto* bgra = static_cast<const unsigned char*>(bits);
        for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
            shot.pixels[i * 3 + 0] = bgra[i * 4 + 2];
            shot.pixels[i * 3 + 1] = bgra[i * 4 + 1];
            shot.pixels[i * 3 + 2] = bgra[i * 4 + 0];
        }
        ok = WritePng(options_.screenshotPath, shot, screenshotError);
        SelectObject(memory, old);
    } else {
        screenshotError = "cannot create the capture bitmap";
    }
    if (section) DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
