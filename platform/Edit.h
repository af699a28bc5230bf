// CEdit: the system's single-line edit control bound to an object (Windows
// only). The object creates the window, owns it (counted in
// CurrentLiveCounts().windows) and routes its messages through CWnd, so a
// derived control can handle some itself and leave the rest, with the
// system's own editing (caret, selection, clipboard, undo, the right-click
// menu, input methods), to the system's procedure.
//
// The window is made hidden and shown once it is bound and AfterCreate has
// run, so the system never paints it before the object can. Text is the ANSI
// code page; positions are character indices, points client pixels.
#pragma once

#include <windows.h>

#include <string>

#include "Wnd.h"

class CEdit : public CWnd {
public:
    ~CEdit() override;

    // A child edit over `rect` (parent's client coordinates) showing `text`.
    // ES_ and WS_ styles as the system takes them.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id, DWORD exStyle = 0,
                const std::string& text = std::string());

    std::string GetText() const;
    // The selection's ends in order; equal when nothing is selected.
    void GetSel(DWORD& start, DWORD& end) const;
    // The caret goes to `caret`; -1 for `caret` selects to the end.
    void SetSel(int anchor, int caret);
    void ReplaceSel(const std::string& text, bool canUndo);
    void ScrollCaret();
    bool CanUndo() const;

    // Where the character at `index` starts; nothing for an index at or past
    // the end, where the system reports no position.
    bool PosFromChar(int index, POINT& at) const;
    // The character boundary nearest to a point inside the format rectangle,
    // or -1 for a point outside it.
    int CharFromPos(POINT p) const;
    // Where the system lays out the text, in client pixels.
    RECT GetFormatRect() const;
    void SetMargins(int left, int right);
    void SetFont(HFONT font, bool redraw);

protected:
    // After the window exists and is bound, before it is shown.
    virtual void AfterCreate() {}
};
