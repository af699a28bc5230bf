// TQControlPopup: a drop-down control: a field showing the current choice with
// an arrow button that opens a popup window the derived class supplies
// (Windows only).
//
// While open the control holds the mouse (counted capture) and the focus.
// A left press in the control toggles the popup (closing cancels); a press
// outside closes it, accepting when it lies inside the popup window. Tab,
// Enter and Space accept, Escape cancels, other keys go to the derived class;
// while closed, the down arrow opens it. The parent hears command code 7 when
// it opens, 9 and then 1 when a choice is accepted, 10 when it is cancelled
// (only while the notify flag is set). The popup is placed under the control,
// or above it and inside the screen when there is no room.
#pragma once

#include "TQControlBase.h"

class TQControlPopup : public TQControlBase {
public:
    static constexpr int kDropDown = 7, kAccepted = 9, kChanged = 1, kCancelled = 10;

    TQControlPopup();

    bool IsOpen() const { return open_; }
    void Open();
    void Close(bool accept);

    // An open list is a gesture too: Escape, the focus lost and the rest close
    // it, nothing chosen.
    bool GestureRunning() const override { return open_ || TQControlBase::GestureRunning(); }
    void CancelGesture() override;

    bool notify = true;

    // The parts of the control, client pixels.
    const RECT& FrameRect() const { return frame_; }
    const RECT& ArrowRect() const { return arrow_; }
    const RECT& ContentRect() const { return content_; }

protected:
    // The popup window: created (hidden) by the derived class, owned by it.
    virtual HWND PopupWindow() = 0;
    // Fills the popup before it shows.
    virtual void PreparePopup() {}
    // A cancelled popup puts the choice back as it was when it opened.
    virtual void RestoreChoice() {}
    // Draws the current choice into the content rectangle.
    virtual void DrawSelection(HDC /*dc*/, const RECT& /*content*/) {}
    // Mouse moves while open, in the popup's client coordinates.
    virtual void OnPopupMouseMove(POINT /*popupClient*/, UINT /*keys*/) {}
    // Keys while open other than Tab, Enter, Space and Escape.
    virtual void OnPopupKey(UINT /*key*/) {}

    void Draw(HDC dc) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnMouseHover(POINT p, UINT keys) override;
    void OnKeyDown(UINT key, UINT previousState, UINT system) override;
    bool OnSize(UINT type, int width, int height) override;

private:
    void Layout();

    bool open_ = false;
    RECT frame_{}, inner_{}, arrow_{}, content_{};
};
