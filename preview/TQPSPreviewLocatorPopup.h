// TQPSPreviewLocatorPopup: the small window the locator button opens, showing
// a thumbnail of the whole preview region with a frame for the part the
// preview panes show; dragging the frame picks another part (Windows only).
//
// It lives from the press on the locator button until the left button is
// released: it opens centred on the press point, holds the mouse capture
// (the button can stay down from the press on), puts the cursor on the
// frame's centre and follows every move. On release it closes, applies the
// candidate view with SetViewRect and sends the locator button's command
// (WM_COMMAND with the button's id) to the button's parent. Losing the
// capture to another window or pressing Escape closes it without changing
// the view or sending the command.
//
// The locator rectangle R, which the thumbnail stands for and inside which
// the candidate is kept, is the current preview region: the region SetViewRect
// keeps the view in, so a candidate is applied unchanged. Mapping and holding
// are LocatorGeometry's; the frame is in client pixels, the candidate in
// image pixels. The preview model and the button are not owned.
#pragma once

#include <windows.h>

#include "GdiOwners.h"
#include "OffscreenBuffer.h"
#include "TQRect.h"
#include "Wnd.h"

class FilterPreviews;

class TQPSPreviewLocatorPopup : public CWnd {
public:
    TQPSPreviewLocatorPopup(FilterPreviews& previews, CWnd& button);
    ~TQPSPreviewLocatorPopup() override;

    // Opens the popup centred on `pressScreen` (screen pixels); false when it
    // is open already or could not be created.
    bool Open(POINT pressScreen);
    bool IsOpen() const { return m_hWnd != nullptr; }
    // Closes it without changing the view or telling anyone (Escape on the
    // button, the button losing the focus).
    void Cancel();

    const TQRect& Candidate() const { return candidate_; }
    const TQRect& Frame() const { return frame_; }

    // Paints the thumbnail and the inverted frame into `dc` over the client area.
    void Draw(HDC dc);

protected:
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnMouseMove(UINT keys, POINT p) override;
    bool OnMouseUp(MouseButton b, UINT keys, POINT p) override;
    bool OnCaptureChanged(HWND newCapture) override;
    bool OnKeyDownMessage(UINT vk, int repeat, UINT flags) override;

private:
    // The candidate for the pointer at `p` (client pixels), and its frame.
    void Follow(POINT p);
    // Closes the window; with `apply`, applies the candidate and reports.
    void Close(bool apply);

    FilterPreviews& previews_;
    CWnd& button_;
    TQRect candidate_;
    TQRect frame_;
    OffscreenBuffer buffer_;
    MouseCapture capture_;
    bool closing_ = false;
};
