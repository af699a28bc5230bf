/*
 * Answers whether a gesture runs in or inside a window by looking at the mouse capture, and ends
 * it by sending WM_CANCELMODE to the capture holder.
 */
#include "GestureEnd.h"

bool CaptureInside(HWND window) {
    HWND capture = GetCapture();
    return window && capture && (capture == window || IsChild(window, capture));
}

bool IsEscapeDown(const MSG* msg) {
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
           msg->wParam == VK_ESCAPE;
}

UINT GestureDialogCode(HWND window, UINT code, const MSG* msg, bool ownGesture) {
    // Escape is claimed only while a gesture runs; otherwise the dialog manager keeps it as
    // Cancel.
    if (IsEscapeDown(msg) && (ownGesture || CaptureInside(window))) code |= DLGC_WANTMESSAGE;
    return code;
}

bool CancelGestureInside(HWND window, bool includingSelf) {
    HWND capture = GetCapture();
    if (!window || !capture) return false;
    // The capture on `window` itself counts only with includingSelf; otherwise the holder must be
    // a descendant of `window`.
    if (capture == window ? !includingSelf : !IsChild(window, capture)) return false;
    SendMessageA(capture, WM_CANCELMODE, 0, 0);
    return true;
}
