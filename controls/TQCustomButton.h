// TQCustomButton: a platform BUTTON window (push button, check box, push-like
// radio button) that paints itself in the toolkit's colour scheme and runs its
// own mouse and keyboard handling (Windows only).
//
// The platform keeps the button's state (check value 0, 1 or 2; the pushed
// bit; focus) and its styles; the object keeps no copy. Painting goes through
// an off-screen buffer the size of the client area, which is copied to the
// window at once, on every paint request and after every state change.
// Clicking reports to the parent with WM_COMMAND (the control id, code 0, the
// button window). Client pixels, right and bottom exclusive.
#pragma once

#include <windows.h>

#include "ButtonPressModel.h"
#include "GdiOwners.h"
#include "OffscreenBuffer.h"
#include "PlatformControl.h"

class TQCustomButton : public PlatformControl {
public:
    TQCustomButton() = default;
    ~TQCustomButton() override;

    // Creates a BUTTON child (see ControlArgs; BS_ values among the styles).
    bool Create(const ControlArgs& args);

    // Send the platform's set-check and set-state messages with 0 or 1.
    void SetCheck(bool on);
    void SetPushed(bool on);
    int GetCheck() const;
    bool IsPushed() const;
    // Held by the mouse (not by Space).
    bool Tracking() const { return press_.PressedBy() == ButtonPressModel::Source::Mouse; }
    // Held by the mouse or by Space.
    bool Pressing() const { return press_.Pressing(); }
    // Whether a press or another gesture of the button runs (a derived
    // button's open popup): Escape is asked for and ends it (see GestureEnd.h).
    virtual bool GestureRunning() const { return press_.Pressing(); }
    // Ends it without a click: Escape, the focus lost, disabled, WM_CANCELMODE.
    virtual void CancelGesture();

    // Paints the current state into the window now.
    void Redraw();

protected:
    // Chooses the drawing by the low four bits of the style.
    virtual void Paint(HDC target);
    virtual void DrawPushButton(HDC target, const RECT& rect, UINT state, bool enabled,
                                bool focused, bool isDefault);
    virtual void DrawCheckBox(HDC target, const RECT& rect, UINT state, bool enabled, bool focused);
    // Plain radio buttons and group boxes are not drawn by the toolkit.
    virtual void DrawRadioButton(HDC, const RECT&, UINT, bool, bool) {}
    virtual void DrawGroupBox(HDC, const RECT&, bool) {}
    // The click: toggles automatic check boxes, checks an automatic radio
    // button and clears the rest of its group, then tells the parent.
    virtual void Clicked();
    // Hooks for derived buttons: the press began; it ended with a click
    // (inside) or without one (released off the button, or cancelled:
    // Escape, the capture or focus lost, disabled); the pointer moved off or
    // back onto the button while the mouse holds it; the window is going
    // while pressed (no one is told, only what the press holds is given back).
    virtual void OnPressed() {}
    virtual void OnReleasedInside() {}
    virtual void OnReleasedOutside() {}
    virtual void OnPointerOver(bool /*over*/) {}
    virtual void OnPressAbandoned() {}

    // The push button's background (halftone when checked), the default
    // frame and the border; returns the content rectangle, not yet moved for
    // the pushed look.
    RECT DrawPushFrame(HDC target, const RECT& rect, UINT state, bool isDefault);
    // The window text in `area`, aligned by the style; embossed when
    // disabled; with the focus rectangle when focused.
    void DrawCaption(HDC target, const RECT& area, bool pushButton, bool enabled, bool focused);

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnMouseDown(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseMove(UINT keys, POINT p) override;
    bool OnMouseUp(MouseButton b, UINT keys, POINT p) override;
    bool OnCaptureChanged(HWND newCapture) override;
    bool OnGetDlgCode(const MSG* msg, UINT& code) override;

private:
    // Carries out what the press model says, in its order.
    void Apply(const ButtonPressModel::Effect& e);
    void CheckInGroup();
    UINT Style() const { return UINT(GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    UINT PlatformState() const;
    bool Inside(POINT p) const;

    OffscreenBuffer buffer_;
    MouseCapture capture_;
    ButtonPressModel press_;
};
