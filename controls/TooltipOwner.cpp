/*
 * Owns one Win32 tooltip control: Create makes it a topmost popup of the owner and activates it,
 * Destroy ends it, and each adjusts the live window count once. The tool calls fill a TOOLINFOA
 * with the window and id that name a tool and send it; they do nothing until Create has succeeded.
 */
#include "TooltipOwner.h"

#include <commctrl.h>

#include "LiveCounts.h"

bool TooltipOwner::Create(HWND owner, HINSTANCE module, DWORD style) {
    // A second Create while one exists fails, keeping the count balanced.
    if (tooltip_ || !owner) return false;
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                               nullptr, module, nullptr);
    if (!tooltip_) return false;
    ++CurrentLiveCounts().windows;
    SendMessageA(tooltip_, TTM_ACTIVATE, TRUE, 0);
    return true;
}

void TooltipOwner::Destroy() {
    if (!tooltip_) return;
    // The owner destroys the windows it owns; one still here is ours to end.
    if (IsWindow(tooltip_)) DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    --CurrentLiveCounts().windows;
}

void TooltipOwner::AddWindowTool(HWND owner, HWND control) {
    if (!tooltip_ || !control) return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // The id is the control's handle, so the tool covers the whole control, and subclassing lets
    // the tooltip see its mouse messages without Relay.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void TooltipOwner::AddRectTool(HWND window, UINT_PTR id, const RECT& rect, const char* text) {
    if (!tooltip_) return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void TooltipOwner::RemoveTool(HWND window, UINT_PTR id) {
    if (!tooltip_) return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = id;
    SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void TooltipOwner::Relay(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (!tooltip_) return;
    // The tooltip wants a whole MSG; time and position come from the message now being handled,
    // and the casts to short keep negative coordinates on other monitors.
    MSG m{window, msg, wp, lp, DWORD(GetMessageTime()), {}};
    const DWORD pos = GetMessagePos();
    m.pt = POINT{short(LOWORD(pos)), short(HIWORD(pos))};
    SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}
