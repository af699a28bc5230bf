/*
 * Copies a window's rectangle from the screen into a top-down 32-bit DIB section, turns its BGRA
 * pixels into 3-plane RGB and writes that as a PNG.
 */
#include "ScreenCapture.h"

#include "HostImage.h"

bool CaptureWindowToPng(HWND window, const std::string& path, std::string& error, bool repaintFirst,
                        bool clientOnly) {
    if (repaintFirst)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Flushes batched GDI drawing so the repaint has reached the screen before the copy.
    GdiFlush();
    // Under Wine what a window painted reaches the screen when the thread next
    // waits for messages; a copy taken before shows it half drawn. A short
    // wait that takes no message lets it arrive.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    RECT r;
    if (clientOnly) {
        GetClientRect(window, &r);
        // The client rectangle comes in client coordinates; mapping its two corners to the screen
        // lets the copy read it from the screen's device context.
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    } else {
        GetWindowRect(window, &r);
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) {
        error = "window has no area";
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height makes row 0 of the buffer the top row of the window.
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
        // Copies from the whole screen, so whatever covers the window at that moment is captured
        // too.
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        HostImage shot;
        shot.width = w;
        shot.height = h;
        shot.planes = 3;
        shot.pixels.resize(std::size_t(w) * h * 3);
        const auto* bgra = static_cast<const unsigned char*>(bits);
        // Each 4-byte pixel is blue, green, red, unused; the fourth byte is dropped.
        for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
            shot.pixels[i * 3 + 0] = bgra[i * 4 + 2];
            shot.pixels[i * 3 + 1] = bgra[i * 4 + 1];
            shot.pixels[i * 3 + 2] = bgra[i * 4 + 0];
        }
        ok = WritePng(path, shot, error);
        // The DIB section is selected out of the memory DC again before it is deleted below.
        SelectObject(memory, old);
    } else {
        error = "cannot create the capture bitmap";
    }
    if (section) DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
