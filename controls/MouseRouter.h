// MouseRouter: how an owner-drawn control turns raw button presses, moves and
// releases into its operations (press, click, double-click, drag start, drag,
// drag end, drag cancel, hover) for the left, middle and right buttons. One
// button at a time is active; a press of another is ignored until it is
// released. A drag starts once the pointer leaves the platform's drag
// rectangle around the press point.
//
// The window layer feeds the messages in and carries out the returned actions
// in order: capture and release the mouse, start and stop auto-scroll, call the
// operations. Points are client pixels.
//
// A press that ends any other way than by its release (Escape, the capture
// or the focus lost, the control disabled) ends with the cancel operation,
// dragging or not, so that whatever the press started (a repeat, a pushed
// look) stops with it.
#pragma once

#include <cstdint>
#include <vector>

#include "CaptureCount.h"
#include "MouseButton.h"

enum class MouseOp {
    Hover,
    Press,
    Click,
    DoubleClick,
    DragStart,  // at the anchor (press) point
    Drag,
    DragEnd,
    DragCancel,
    CaptureMouse,
    ReleaseMouse,
    StartAutoScroll,
    StopAutoScroll,
};

struct MouseAction {
    MouseOp op;
    MouseButton button;
    std::int32_t x;
    std::int32_t y;
};

class MouseRouter {
public:
    std::vector<MouseAction> Press(MouseButton button, std::int32_t x, std::int32_t y);
    // Double-clicks go straight to the operation and change no state.
    std::vector<MouseAction> DoubleClick(MouseButton button, std::int32_t x, std::int32_t y);
    // dragWidth, dragHeight: the system drag rectangle (SM_CXDRAG, SM_CYDRAG).
    std::vector<MouseAction> Move(std::int32_t x, std::int32_t y, int dragWidth, int dragHeight);
    std::vector<MouseAction> Release(MouseButton button, std::int32_t x, std::int32_t y);
    // Ends the press of the active button without a click, whether it is
    // dragging or not: the cancel operation, then the capture is given back.
    // Escape does this, and so does the control losing the focus, being
    // disabled or being told to cancel its mode; nothing when no button is
    // pressed.
    std::vector<MouseAction> Cancel();
    // Another window took the capture: nothing is held any more, auto-scroll
    // stops, and a running press or drag is cancelled.
    std::vector<MouseAction> CaptureLost();
    // The window is going: the press ends with no operation (the control is
    // past answering), only the capture and auto-scroll are given back.
    std::vector<MouseAction> Abandon();

    MouseButton Active() const { return active_; }
    bool Dragging() const { return dragging_; }
    const CaptureCount& Capture() const { return capture_; }
    // Nested capture for other users of the control (a drop-down list).
    CaptureCount& Capture() { return capture_; }

private:
    // Ends the press without its release, with the cancel operation or not.
    std::vector<MouseAction> End(bool withCancelOperation);
    void ReleaseCounted(std::vector<MouseAction>& out, MouseButton button);

    MouseButton active_ = MouseButton::None;
    std::int32_t anchorX_ = 0;
    std::int32_t anchorY_ = 0;
    bool dragging_ = false;
    CaptureCount capture_;
};
