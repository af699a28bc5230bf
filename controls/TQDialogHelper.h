// TQDialogHelper: a mix-in for dialogs and dialog pages that shows, hides and
// lines up groups of their child controls (Windows only). It holds nothing;
// the window it works on is the object it is mixed into, found at run time.
// Rectangles are in the dialog's client pixels.
#pragma once

#include <windows.h>

class CWnd;

class TQDialogHelper {
public:
    virtual ~TQDialogHelper() = default;

    // The window of the object this helper is part of; null when that object
    // is not a window or has none yet.
    virtual HWND GetHelperWindow() const;
    virtual HWND GetHelperWindowHandle() const { return GetHelperWindow(); }

    // Shows or hides each child whose id is in `ids` (a list ending with 0);
    // ids without a child are skipped.
    void ShowControls(const int* ids, bool show) const;

    // Enables or disables `control`. Disabling the control that has the
    // focus would leave the dialog with none, and keys would go nowhere until
    // the next click: the focus moves on to the next control Tab reaches.
    static void EnableControl(HWND control, bool enable);

    // Lines up `controls` (a list ending with null) from the first one's
    // top-left corner: each gets width x height (its own size when width is
    // -1); the next one goes dx + floor(w x fx) right and dy + floor(h x fy)
    // down of it. Nothing for an empty list.
    static void ArrangeControls(int width, int height, int dx, int dy, double fx, double fy,
                                const HWND* controls);
};
