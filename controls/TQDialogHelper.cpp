/*
 * Helpers for the window this object is mixed into. It can show or hide children by id, move the
 * focus off a control being disabled, and reposition a list of controls. For that last one, the
 * rectangles are read in parent-client pixels, placed by ArrangeControlRects, and moved back in
 * the same order.
 */
#include "TQDialogHelper.h"

#include <vector>

#include "ControlArrangement.h"
#include "ControlDrawing.h"
#include "Wnd.h"

HWND TQDialogHelper::GetHelperWindow() const {
    // A cross-cast from the mix-in to CWnd. The result is null when the full object is not a CWnd.
    const CWnd* window = dynamic_cast<const CWnd*>(this);
    return window ? window->GetSafeHwnd() : nullptr;
}

void TQDialogHelper::ShowControls(const int* ids, bool show) const {
    HWND dialog = GetHelperWindow();
    if (!dialog || !ids) return;
    // Stops at the first 0 in the list.
    for (; *ids != 0; ++ids)
        if (HWND child = ::GetDlgItem(dialog, *ids)) ::ShowWindow(child, show ? SW_SHOW : SW_HIDE);
}

void TQDialogHelper::EnableControl(HWND control, bool enable) {
    if (!control) return;
    // Read before disabling, because whether this control had the focus decides whether the focus
    // must move.
    const bool hadFocus = !enable && ::GetFocus() == control;
    ::EnableWindow(control, enable ? TRUE : FALSE);
    if (!hadFocus) return;
    // The top-level dialog's navigation also walks the pages inside it.
    HWND dialog = ::GetAncestor(control, GA_ROOT);
    // FALSE asks for the next item in Tab order, searched from the top-level window.
    HWND next = dialog ? ::GetNextDlgTabItem(dialog, control, FALSE) : nullptr;
    // The focus stays put when Tab leads back to the same control or to a disabled one.
    if (next && next != control && ::IsWindowEnabled(next))
        ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
}

void TQDialogHelper::ArrangeControls(int width, int height, int dx, int dy, double fx, double fy,
                                     const HWND* controls) {
    if (!controls || !controls[0]) return;
    std::vector<HWND> windows;
    std::vector<TQRect> current;
    for (const HWND* c = controls; *c; ++c) {
        RECT r{};
        ::GetWindowRect(*c, &r);
        ::MapWindowPoints(nullptr, ::GetParent(*c), reinterpret_cast<POINT*>(&r), 2);
        windows.push_back(*c);
        current.push_back(ToTQRect(r));
    }
    const std::vector<TQRect> placed =
        ArrangeControlRects(current, ArrangeStep{width, height, dx, dy, fx, fy});
    // placed keeps the order of current, so index i still names windows[i].
    for (std::size_t i = 0; i < windows.size(); ++i)
        ::MoveWindow(windows[i], placed[i].left, placed[i].top, placed[i].Width(),
                     placed[i].Height(), TRUE);
}
