// ControlArgs: how every control of ours is made (Windows only): the parent,
// the rectangle in the parent's client pixels, the control id, the window
// styles and the text, each by name, the rest left at its default:
//     slider.Create({.parent = dialog, .rect = r, .id = 11009, .style = kVisibleChild |
//     WS_TABSTOP});
// A control adds the styles it always needs (a child's WS_CHILD among them).
#pragma once

#include <windows.h>

// A visible child: what most controls are made as.
inline constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;

struct ControlArgs {
    HWND parent = nullptr;
    RECT rect{};
    int id = 0;
    DWORD style = kVisibleChild;
    DWORD exStyle = 0;
    const char* text = "";
};
