/*
 * Finds a dialog child by id and builds a replacement control over it with the same rectangle, id,
 * chosen style bits and sibling position. It can optionally destroy the original item.
 */
#include "ReplaceDialogItem.h"

RECT DialogItemRect(HWND parent, int id) {
    RECT r{};
    HWND item = parent ? ::GetDlgItem(parent, id) : nullptr;
    if (!item) return r;
    ::GetWindowRect(item, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool ReplaceDialogItem(CWnd& control, HWND parent, int id, bool destroyItem, const char* className,
                       const char* windowName) {
    // A control that already has a window is never created again.
    if (!parent || control.GetSafeHwnd()) return false;
    HWND item = ::GetDlgItem(parent, id);
    if (!item) return false;

    const RECT r = DialogItemRect(parent, id);
    const DWORD style = DWORD(::GetWindowLongA(item, GWL_STYLE));
    DWORD exStyle = DWORD(::GetWindowLongA(item, GWL_EXSTYLE));
    // WS_BORDER is not among the carried bits, so the item's border comes back as a sunken client
    // edge.
    if (style & WS_BORDER) exStyle |= WS_EX_CLIENTEDGE;
    const DWORD newStyle = (style & kReplacedItemStyleBits) | WS_CHILD | WS_CLIPCHILDREN;

    if (!control.CreateEx(exStyle, className, windowName, newStyle, r, parent, UINT(id)))
        return false;
    // Right after the item: the dialog's tab order follows the sibling order.
    ::SetWindowPos(control.GetSafeHwnd(), item, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    if (destroyItem) {
        // A bound object (a subclassed item) unbinds itself on WM_NCDESTROY.
        if (::GetFocus() == item) ::SetFocus(control.GetSafeHwnd());
        ::DestroyWindow(item);
    }
    return true;
}
