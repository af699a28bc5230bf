#include <windows.h>

#include "WhatsThisMenu.h"

namespace help {

namespace {
// The id only needs to be nonzero, because TPM_RETURNCMD answers 0 when no item was chosen.
constexpr UINT kWhatsThisCommand = 1000000;
}

VisibleControlRect DialogControlRects(void* dialog) {
    return [dialog](std::uint32_t controlId, TQRect& screenRect) {
        HWND control = GetDlgItem(static_cast<HWND>(dialog), static_cast<int>(controlId));
        RECT r;
        // Missing, hidden or unmeasurable controls answer false, so they never become a help
        // target.
        if (!control || !IsWindowVisible(control) || !GetWindowRect(control, &r)) return false;
        screenRect = {r.left, r.top, r.right, r.bottom};
        return true;
    };
}

void* DialogControl(void* dialog, std::uint32_t controlId) {
    return GetDlgItem(static_cast<HWND>(dialog), static_cast<int>(controlId));
}

std::int32_t ControlIdOf(void* window) {
    return window ? GetDlgCtrlID(static_cast<HWND>(window)) : 0;
}

bool TrackWhatsThisMenu(void* owner, std::int32_t x, std::int32_t y) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return false;
    AppendMenuA(menu, MF_STRING, kWhatsThisCommand, "What's This?");
    // TPM_RETURNCMD returns the chosen id directly instead of posting a command, and TPM_NONOTIFY
    // keeps the owner from receiving menu notifications.
    const BOOL chosen = TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y,
                                       0, static_cast<HWND>(owner), nullptr);
    // The menu is destroyed before the choice is compared, whether or not an item was picked.
    DestroyMenu(menu);
    return chosen == static_cast<BOOL>(kWhatsThisCommand);
}

}  // namespace help
