/*
 * A drop-down field. Layout splits the client area into three parts: a two-pixel frame, an arrow
 * button at the right as wide as a scaled vertical scroll bar, and a content area left of the
 * arrow. Draw runs Layout again on every paint. Open places and shows the derived class's popup,
 * then takes counted capture and the focus and asks for all keys. Close undoes these steps and
 * reports to the parent. While open, presses and moves that arrive through the capture are routed
 * to the popup.
 */
#include "TQControlPopup.h"

#include <algorithm>

#include "ControlDrawing.h"
#include "WindowDpi.h"

TQControlPopup::TQControlPopup() {
    // While closed only arrow keys are asked for, so the down arrow can open the list.
    SetDialogCode(DLGC_WANTARROWS);
}

void TQControlPopup::Layout() {
    frame_ = ClientRect();
    inner_ = RECT{frame_.left + 2, frame_.top + 2, frame_.right - 2, frame_.bottom - 2};
    // These clamps turn a tiny client area into an empty rectangle instead of an inverted one. For
    // example, a 3-pixel-wide client gives left 2 and right 1, so right becomes 2.
    if (inner_.right < inner_.left) inner_.right = inner_.left;
    if (inner_.bottom < inner_.top) inner_.bottom = inner_.top;
    // The arrow is never wider than the inner area; the content area may then be empty.
    const int arrowWidth = std::min<int>(SystemMetricAt(SM_CXVSCROLL, ScaleOfWindow(m_hWnd)),
                                         inner_.right - inner_.left);
    arrow_ = RECT{inner_.right - arrowWidth, inner_.top, inner_.right, inner_.bottom};
    content_ = RECT{inner_.left, inner_.top, arrow_.left, inner_.bottom};
}

bool TQControlPopup::OnSize(UINT, int, int) {
    Layout();
    return false;
}

void TQControlPopup::Draw(HDC dc) {
    // Running Layout here means paint always uses the current size, even before the first WM_SIZE.
    Layout();
    const ColorScheme& s = Scheme();
    FillSolid(dc, frame_, s.face);
    DrawBorder(dc, kBorderSunken, frame_, s);
    FillSolid(dc, arrow_, s.face);
    DrawBorder(dc, open_ ? kBorderSunken : kBorderRaised, arrow_, s);
    const POINT centre{(arrow_.left + arrow_.right) / 2, (arrow_.top + arrow_.bottom) / 2};
    DrawArrow(dc, kArrowDown, centre, ScaleOfWindow(m_hWnd).Px(4), s,
              IsWindowEnabled(m_hWnd) != FALSE);
    FillSolid(dc, content_, s.window);
    DrawSelection(dc, content_);
}

void TQControlPopup::Open() {
    // Open is a no-op when the list is already open or the derived class has no popup window.
    if (open_) return;
    HWND popup = PopupWindow();
    if (!popup) return;
    PreparePopup();
    // Under the control's bottom-left corner; above it, and inside the
    // monitor's work area, where there is no room below or to the right.
    RECT control{}, popupRect{};
    GetWindowRect(m_hWnd, &control);
    GetWindowRect(popup, &popupRect);
    const int w = popupRect.right - popupRect.left, h = popupRect.bottom - popupRect.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromRect(&control, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    int x = control.left, y = control.bottom;
    // For example, with the work area bottom at 1000 and the control spanning 930 to 950, a popup
    // 200 high does not fit below. Since 730 is inside the work area, it goes above at y = 730. If
    // neither side fits, it stays below.
    if (y + h > work.bottom && control.top - h >= work.top) y = control.top - h;
    if (x + w > work.right) x = work.right - w;
    // This runs after the right-edge clamp, so a popup wider than the work area keeps its left
    // edge visible.
    if (x < work.left) x = work.left;
    // SWP_NOACTIVATE keeps the activation away from the popup, so this control can take the focus
    // below.
    SetWindowPos(popup, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    open_ = true;
    // Holding the capture is what sends presses outside the control here, to OnLeftButtonDown's
    // outside branch.
    AcquireCapture();
    SetFocus(m_hWnd);
    // All keys are asked for so that Tab, Enter and Escape reach OnKeyDown instead of the dialog.
    SetDialogCode(DLGC_WANTALLKEYS);
    Invalidate();
    if (notify) CommandParent(kDropDown);
}

void TQControlPopup::Close(bool accept) {
    if (!open_) return;
    if (HWND popup = PopupWindow()) ::ShowWindow(popup, SW_HIDE);
    open_ = false;
    ReleaseCaptureCounted();
    SetDialogCode(DLGC_WANTARROWS);
    if (HWND parent = GetParent())
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The choice is restored before the notifications, so a cancelled parent reads the old choice.
    if (!accept) RestoreChoice();
    Invalidate();
    if (!notify) return;
    if (accept) {
        CommandParent(kAccepted);
        CommandParent(kChanged);
    } else {
        CommandParent(kCancelled);
    }
}

void TQControlPopup::OnLeftButtonDown(POINT p, UINT) {
    const RECT client = ClientRect();
    // Points are client coordinates. While open, the capture also sends presses outside the client
    // area here. Inside the client area a press toggles the list, and a toggle that closes it
    // cancels.
    if (PtInRect(&client, p)) {
        if (open_)
            Close(false);
        else
            Open();
        return;
    }
    if (!open_) return;
    POINT screen = p;
    ClientToScreen(m_hWnd, &screen);
    RECT popup{};
    GetWindowRect(PopupWindow(), &popup);
    // A press inside the popup window accepts; any other press outside cancels.
    Close(PtInRect(&popup, screen) != FALSE);
}

void TQControlPopup::OnMouseHover(POINT p, UINT keys) {
    if (!open_) return;
    POINT inPopup = p;
    ClientToScreen(m_hWnd, &inPopup);
    // Converted from client to screen coordinates, then into the popup's client coordinates.
    ScreenToClient(PopupWindow(), &inPopup);
    OnPopupMouseMove(inPopup, keys);
}

void TQControlPopup::OnKeyDown(UINT key, UINT previousState, UINT system) {
    if (!open_) {
        // While closed, only the down arrow is used; other keys go to the base, which does nothing
        // with them.
        if (key == VK_DOWN)
            Open();
        else
            TQControlBase::OnKeyDown(key, previousState, system);
        return;
    }
    switch (key) {
        case VK_TAB:
        case VK_RETURN:
        case VK_SPACE: Close(true); break;
        case VK_ESCAPE: Close(false); break;
        default: OnPopupKey(key); break;
    }
}

void TQControlPopup::CancelGesture() {
    // The list closes first, releasing its share of the counted capture, before the base cancels
    // the router's gesture.
    if (open_) Close(false);
    TQControlBase::CancelGesture();
}
