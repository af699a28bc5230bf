// TQPSFileEdit: the file name box of the image page (Windows only). A toolkit
// edit box that keeps a full path: while it has the focus it shows and edits
// the whole path; otherwise it shows the path shortened with an ellipsis in
// the middle of the directory (PathEllipsis) so that it fits the box, and
// shortens again when it is resized.
//
// A click on the shortened text maps the point to the full path: a click in
// the tail (or anywhere when only "...\" and the name show) lands on the same
// character of the full path. A drag past the left edge selects to the start,
// past the right edge to the end. Text is the ANSI code page; positions are
// character indices, points client pixels.
#pragma once

#include <windows.h>

#include <string>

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
    bool OnSetFocus(HWND previous) override;
    bool OnKillFocus(HWND next) override;
    bool OnSize(UINT type, int width, int height) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    void OnKeyDown(UINT key, UINT previousState, UINT system) override;
    void OnChar(UINT ch, UINT previousState, UINT system) override;

private:
    bool HasFocus() const { return m_hWnd && GetFocus() == m_hWnd; }
    void ShowShortened();
    // While focused, the text the user edits is the path.
    void KeepEditedPath();

    std::string path_;
    ShortenedPath shortened_;
    bool focusByClick_ = false;
};
