// TQPSFileEdit: the file name box of the image page (Windows only). A toolkit
// edit box that keeps a full path: while it has the focus it shows and edits
// the whole path; otherwise it shows the path shortened with an ellipsis in
// the middle of the directory (PathEllipsis) so that it fits the box, and
// shortens again when it is resized.
//
// A click maps the point to the full path: on the shortened text, a click in
// the tail (or anywhere when only "...\" and the name show) lands on the same
// character of the full path. The box selects with the left button itself
// (the system's selection cannot follow the text that changes under the
// click): a drag past the left edge selects to the start, past the right
// edge to the end, and a double-click selects the whole path. Shift+click in
// the focused box is the system's. Text is the ANSI code page; positions are
// character indices, points client pixels.
#pragma once

#include <windows.h>

#include <string>

#include "GdiOwners.h"
#include "PathEllipsis.h"
#include "TQCustomEditBox.h"

class TQPSFileEdit : public TQCustomEditBox {
public:
    TQPSFileEdit();
    ~TQPSFileEdit() override;

    void SetPath(const std::string& path);
    // The full path; while the box has the focus, the text being edited.
    std::string GetPath() const;

    // What the box shows without the focus, for the current path and width.
    const ShortenedPath& Shortened() const { return shortened_; }

protected:
    void AfterCreate() override;
    void OnUserEdit() override;
    bool OnSetFocus(HWND previous) override;
    bool OnKillFocus(HWND next) override;
    bool OnSize(UINT type, int width, int height) override;
    bool OnMouseDown(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseMove(UINT keys, POINT p) override;
    bool OnMouseUp(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) override;
    bool OnCaptureChanged(HWND newCapture) override;

private:
    bool HasFocus() const { return m_hWnd && GetFocus() == m_hWnd; }
    void ShowShortened();

    std::string path_;
    ShortenedPath shortened_;
    bool focusByClick_ = false;
    bool selecting_ = false;
    std::size_t anchor_ = 0;  // where a selection by the mouse started
    MouseCapture capture_;
};
