#include "DialogTooltips.h"

#include <windows.h>

#include <commctrl.h>

#include "LiveCounts.h"

DialogTooltips::~DialogTooltips() {
    if (!tooltip_) return;
    // The dialog destroys the windows it owns; one still here is ours to end.
    if (IsWindow(tooltip_)) DestroyWindow(tooltip_);
    --CurrentLiveCounts().windows;
}

bool DialogTooltips::Enable(HWND dialog, const TooltipEntry* table, HINSTANCE module) {
    if (tooltip_ || !dialog || !table) return false;
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog,
                               nullptr, module, nullptr);
    if (!tooltip_) return false;
    ++CurrentLiveCounts().windows;
    table_ = table;
    module_ = module;
    for (const TooltipEntry* e = table; e->controlId != 0; ++e) {
        HWND control = GetDlgItem(dialog, e->controlId);
        if (!control) continue;
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return true;
}

bool DialogTooltips::Answer(NMHDR* header) const {
    if (!tooltip_ || !header || header->hwndFrom != tooltip_ ||
        (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW))
        return false;
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    for (const TooltipEntry* e = table_; e->controlId != 0; ++e) {
        if (e->controlId != id) continue;
        // The text is the string resource itself; the request's form (ANSI
        // or wide) follows the window it is asked of.
        if (header->code == TTN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
            info->hinst = module_;
            info->lpszText = MAKEINTRESOURCEA(e->stringId);
        } else {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
            info->hinst = module_;
            info->lpszText = MAKEINTRESOURCEW(e->stringId);
        }
        return true;
    }
    return true;  // ours, without a text: nothing shows
}
