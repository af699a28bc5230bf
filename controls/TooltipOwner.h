// TooltipOwner: the one tooltip window of a dialog or control (Windows only).
// It is created over its owner window, counted among the live windows and
// destroyed with this object (the owner's going destroys it first, when that
// comes first). Its tools are either whole child windows whose text the
// owner gives when the tip shows (TTN_GETDISPINFO), or rectangles of a window
// with a text of their own; a window that does not pass its mouse messages on
// by itself has them relayed.
#pragma once

#include <windows.h>

class TooltipOwner {
public:
    TooltipOwner() = default;
    TooltipOwner(const TooltipOwner&) = delete;
    TooltipOwner& operator=(const TooltipOwner&) = delete;
    ~TooltipOwner() { Destroy(); }

    // False when it could not be made (the owner then has no tips).
    bool Create(HWND owner, HINSTANCE module, DWORD style);
    void Destroy();
    HWND Window() const { return tooltip_; }

    // A tool for the whole of `control`, the text asked of `owner`.
    void AddWindowTool(HWND owner, HWND control);
    // The rectangle `rect` (client pixels) of `window` as tool `id`, with
    // `text` (the tooltip keeps a copy).
    void AddRectTool(HWND window, UINT_PTR id, const RECT& rect, const char* text);
    void RemoveTool(HWND window, UINT_PTR id);
    // A mouse message of `window`, passed to the tooltip.
    void Relay(HWND window, UINT msg, WPARAM wp, LPARAM lp);

private:
    HWND tooltip_ = nullptr;
};
