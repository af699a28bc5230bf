// TQControlBase: the base of the toolkit's owner-drawn controls (Windows only).
//
// It turns raw mouse and key messages into a few virtual operations (press,
// click, double-click, drag start, drag, drag end and drag cancel for each of
// the three buttons; hover, wheel, keys) and paints through an off-screen
// buffer, so a derived control implements Draw and the events it cares about.
// One button is active at a time; a drag starts once the pointer leaves the
// system's drag rectangle around the press; Escape or a lost capture cancels
// it. Mouse capture is counted, so a drop-down and a drag can share it.
//
// The control holds a colour scheme it does not own (the process-wide default
// until told otherwise). Points are client pixels. The capture, the timers and
// the buffer are owned and given back on every way out, destruction included.
#pragma once

#include <windows.h>

#include <memory>

#include "ColorScheme.h"
#include "ControlArgs.h"
#include "ControlIdCounter.h"
#include "GdiOwners.h"
#include "MouseRouter.h"
#include "OffscreenBuffer.h"
#include "TQAutoScrollManager.h"
#include "Wnd.h"

class TQControlBase : public CWnd, public TQAutoScrollManager {
public:
    TQControlBase();
    ~TQControlBase() override;

    // Creates the control as a child (see ControlArgs; the text is not used).
    bool Create(const ControlArgs& args);

    // null restores the default scheme.
    void SetColorScheme(const ColorScheme* scheme);
    const ColorScheme& Scheme() const { return *scheme_; }

    // Reports to the parent: WM_NOTIFY with `code`, WM_COMMAND with `code` in
    // the high word, or a plain click (WM_COMMAND with the id alone).
    void NotifyParent(int code);
    void CommandParent(int code);
    void ClickParent();

    // Counted mouse capture.
    void AcquireCapture();
    void ReleaseCaptureCounted();
    int CaptureCountValue() const { return router_.Capture().Count(); }

    // Timer ids for derived controls: 555, 556, ...
    int NextId() { return ids_.Next(); }

    void SetDialogCode(UINT code) { dialogCode_ = code; }
    UINT DialogCode() const { return dialogCode_; }
    MouseButton ActiveButton() const { return router_.Active(); }
    bool Dragging() const { return router_.Dragging(); }
    // Whether a press or drag of this control is in progress (see
    // GestureEnd.h); derived controls with gestures of their own (an open
    // drop-down) add theirs.
    virtual bool GestureRunning() const;
    // Ends the gesture without a click: the press or drag with the cancel
    // operation, and one of a window inside the control (its scroll bars).
    // Escape, losing the focus, being disabled and WM_CANCELMODE do this.
    virtual void CancelGesture();
    // Whether a press takes the focus first, as platform controls do (for
    // controls the user drags: Escape and keys then reach them; off by
    // default).
    void SetTakesFocusOnPress(bool on) { takesFocusOnPress_ = on; }

    HWND GetWindow() override { return m_hWnd; }

protected:
    // Left button. A press ends with a click (released before a drag), a
    // drag end (released after one) or a cancel (dragging or not, see
    // MouseRouter). Most controls end all three alike, so by default each is
    // OnLeftPressEnd; a control overrides the three only to tell them apart.
    virtual void OnLeftButtonDown(POINT, UINT) {}
    virtual void OnLeftClick(POINT p, UINT keys) { OnLeftPressEnd(p, keys, false); }
    virtual void OnLeftDoubleClick(POINT, UINT) {}
    virtual void OnLeftDragStart(POINT /*anchor*/, UINT) {}
    virtual void OnLeftDrag(POINT, UINT) {}
    virtual void OnLeftDragEnd(POINT p, UINT keys) { OnLeftPressEnd(p, keys, false); }
    virtual void OnLeftDragCancel(POINT p, UINT keys) { OnLeftPressEnd(p, keys, true); }
    // The left press is over: released at `p`, or cancelled (`p` is then the
    // press point).
    virtual void OnLeftPressEnd(POINT /*p*/, UINT /*keys*/, bool /*cancelled*/) {}
    // Middle button.
    virtual void OnMiddleButtonDown(POINT, UINT) {}
    virtual void OnMiddleClick(POINT, UINT) {}
    virtual void OnMiddleDoubleClick(POINT, UINT) {}
    virtual void OnMiddleDragStart(POINT /*anchor*/, UINT) {}
    virtual void OnMiddleDrag(POINT, UINT) {}
    virtual void OnMiddleDragEnd(POINT, UINT) {}
    virtual void OnMiddleDragCancel(POINT, UINT) {}
    // Right button.
    virtual void OnRightButtonDown(POINT, UINT) {}
    virtual void OnRightClick(POINT, UINT) {}
    virtual void OnRightDoubleClick(POINT, UINT) {}
    virtual void OnRightDragStart(POINT /*anchor*/, UINT) {}
    virtual void OnRightDrag(POINT, UINT) {}
    virtual void OnRightDragEnd(POINT, UINT) {}
    virtual void OnRightDragCancel(POINT, UINT) {}

    // Every mouse move, before any drag operation.
    virtual void OnMouseHover(POINT, UINT) {}
    // The wheel (screen point); the default passes it to the default handling,
    // which hands it to the parent. Returns whether it was handled.
    virtual bool OnMouseWheel(UINT keys, int delta, POINT screen);
    // Keys, once per repeat: the previous-state flag only on the first call,
    // `system` 1 for the WM_SYS variants. Escape during a gesture never
    // arrives here: it cancels the gesture.
    virtual void OnKeyDown(UINT key, UINT previousState, UINT system);
    virtual void OnKeyUp(UINT /*key*/, UINT /*previousState*/, UINT /*system*/) {}
    virtual void OnChar(UINT /*ch*/, UINT /*previousState*/, UINT /*system*/) {}

    // Paints the whole client area into `dc` (the off-screen buffer).
    virtual void Draw(HDC dc);

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnMouseDown(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseUp(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseMove(UINT keys, POINT p) override;
    bool OnCaptureChanged(HWND newCapture) override;
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    // The toolkit's frame for a control with a border style.
    bool OnNcPaint() override;
    bool OnGetDlgCode(const MSG*, UINT& code) override;
    bool OnTimer(UINT_PTR id) override;

private:
    void Perform(const std::vector<MouseAction>& actions, UINT keys);
    void CallOperation(const MouseAction& a, UINT keys);

    const ColorScheme* scheme_;
    MouseRouter router_;
    MouseCapture capture_;
    ControlIdCounter ids_;
    UINT dialogCode_ = DLGC_WANTCHARS;
    bool takesFocusOnPress_ = false;

    OffscreenBuffer buffer_;
};

// The window class of the toolkit's controls.
const char* ControlWindowClass();
