// GestureEnd: the rules every toolkit control follows about a press, hold or
// drag in progress (a gesture), whatever base it stands on (Windows only).
//
// A gesture holds the mouse capture, so the window holding it tells where one
// runs. While a gesture runs in a control or in a window inside it (a grid's
// scroll bar), the control asks its dialog for Escape (the dialog manager
// would otherwise turn the key into Cancel and close the whole dialog), and
// Escape ends the gesture alone. Losing the focus, being disabled or being
// told to cancel its mode (WM_CANCELMODE) ends it too; the window that holds
// the capture hears WM_CANCELMODE and ends its own gesture without a click.
#pragma once

#include <windows.h>

// Whether the window holding the mouse capture is `window` or one inside it.
bool CaptureInside(HWND window);

// Whether `msg` is the Escape key going down (the message the dialog manager
// asks a control about in WM_GETDLGCODE; may be null).
bool IsEscapeDown(const MSG* msg);

// The dialog code to answer: `code`, and the Escape key's message too while
// a gesture runs (`ownGesture`, or the capture inside `window`).
UINT GestureDialogCode(HWND window, UINT code, const MSG* msg, bool ownGesture);

// Tells the window that holds the capture, when it lies inside `window`, to
// cancel its mode (a platform window holding it, a list box's own tracking,
// ends that way too). `window` itself counts only with `includingSelf`.
// True when there was one.
bool CancelGestureInside(HWND window, bool includingSelf = false);
