/*
 * Makes one always-shown tooltip window for a dialog and registers each control listed in a table
 * as a tool. When the tooltip asks for a tool's text, the same table supplies a string resource
 * id, which is loaded from the given module.
 */
#include "DialogTooltips.h"

#include <windows.h>

#include <commctrl.h>

bool DialogTooltips::Enable(HWND dialog, const TooltipEntry* table, HINSTANCE module) {
    // Enable works only once: while the tooltip window exists, a second call returns false and
    // leaves the stored table and module as they are.
    if (tooltip_.Window() || !dialog || !table) return false;
    if (!tooltip_.Create(dialog, module, TTS_ALWAYSTIP)) return false;
    table_ = table;
    module_ = module;
    // The scan stops at the first entry whose control id is 0, so every table passed here needs
    // that terminator.
    for (const TooltipEntry* e = table; e->controlId != 0; ++e)
        tooltip_.AddWindowTool(dialog, GetDlgItem(dialog, e->controlId));
    return true;
}

bool DialogTooltips::Answer(NMHDR* header) const {
    if (!tooltip_.Window() || !header || header->hwndFrom != tooltip_.Window() ||
        (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW))
        return false;
    // idFrom is read as the tool's control window, and that window's id is what selects the table
    // entry.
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
    // The request came from our window but its control has no entry, so it is still claimed and
    // nothing is shown.
    return true;  // ours, without a text: nothing shows
}
