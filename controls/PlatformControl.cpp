/*
 * Supplies the shared behaviour of platform windows that the toolkit paints: it creates a hidden
 * child window and subclasses it, counts the windows it made, swaps colour schemes, and answers
 * the font and non-client paint messages. The created_ flag ties CreatePlatform, the WM_NCDESTROY
 * handling and DestroyOwnWindow together, so that only windows made here are counted and
 * destroyed.
 */
#include "PlatformControl.h"

#include "ControlDrawing.h"
#include "LiveCounts.h"
#include "WinApp.h"

PlatformControl::PlatformControl() : scheme_(&SystemDefaultColorScheme()) {}

PlatformControl::~PlatformControl() {
    // The window is destroyed before Detach, so its WM_NCDESTROY still reaches this object and
    // uncounts it.
    DestroyOwnWindow();
    Detach();
}

void PlatformControl::DestroyOwnWindow() {
    // WM_NCDESTROY uncounts and unbinds.
    if (created_ && m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool PlatformControl::CreatePlatform(const char* className, const ControlArgs& args) {
    // An object already bound to a window refuses to take a second one.
    if (m_hWnd) return false;
    // Created hidden and shown once subclassed, so the platform never paints
    // its own look (frame included) first.
    const DWORD style = args.style;
    const RECT& rect = args.rect;
    // WS_CHILD is always added and WS_VISIBLE is stripped; the window is shown with SWP_SHOWWINDOW
    // only after subclassing, and only if the caller asked for it.
    const DWORD hidden = (style | WS_CHILD) & ~DWORD(WS_VISIBLE);
    HWND hwnd = CreateWindowExA(args.exStyle, className, args.text ? args.text : "", hidden,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                args.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                                static_cast<HINSTANCE>(CurrentModuleHandle()), nullptr);
    if (!hwnd) return false;
    // A window that cannot be subclassed is destroyed at once, before created_ or the live count
    // is touched.
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return false;
    }
    created_ = true;
    ++CurrentLiveCounts().windows;
    if (style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void PlatformControl::SetColorScheme(const ColorScheme* scheme) {
    scheme_ = scheme ? scheme : &DefaultColorScheme();
    // SchemeChanged runs before the invalidate, so derived state is rebuilt before the next paint.
    SchemeChanged();
    if (m_hWnd) Invalidate();
}

LRESULT PlatformControl::StoreQuietly(UINT msg, WPARAM wp, LPARAM lp) {
    const bool visible = IsWindowVisible(m_hWnd) != FALSE;
    // Redrawing is switched off only for visible windows, and the platform procedure's result is
    // returned unchanged.
    if (visible) DefaultProc(WM_SETREDRAW, FALSE, 0);
    const LRESULT result = DefaultProc(msg, wp, lp);
    if (visible) DefaultProc(WM_SETREDRAW, TRUE, 0);
    return result;
}

bool PlatformControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_GETFONT) {
        // The font the toolkit paints this control's text in, not the one the
        // template gave it: what a caller measures is what shows.
        result = reinterpret_cast<LRESULT>(ControlFont());
        return true;
    }
    // Only windows that CreatePlatform counted are uncounted here, and clearing created_ makes a
    // later DestroyOwnWindow do nothing.
    if (msg == WM_NCDESTROY && created_) {
        created_ = false;
        --CurrentLiveCounts().windows;
    }
    return CWnd::HandleMessage(msg, wp, lp, result);
}

bool PlatformControl::OnNcPaint() {
    return DrawNonClientBorder(m_hWnd, Scheme());
}
