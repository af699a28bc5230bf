/*
 * Turns raw press, move and release messages into ordered action lists for the window layer,
 * keeping the active button, the press point and whether a drag is running. Press records the
 * button and the anchor and takes a counted capture. Move always reports a hover and adds drag
 * actions once the threshold is passed. Release, Cancel, CaptureLost and Abandon each clear that
 * state and hand the capture back through ReleaseCounted; Cancel and Abandon share End, which
 * differs only in whether DragCancel is sent.
 */
#include "MouseRouter.h"

#include "DragThreshold.h"

std::vector<MouseAction> MouseRouter::Press(MouseButton button, std::int32_t x, std::int32_t y) {
    std::vector<MouseAction> out;
    // A press while another button is active is dropped, and a None button never starts a press.
    if (active_ != MouseButton::None || button == MouseButton::None) return out;
    active_ = button;
    anchorX_ = x;
    anchorY_ = y;
    // CaptureMouse is added only when Acquire reports it, and it comes ahead of Press, so the
    // window holds the mouse before the operation runs.
    if (capture_.Acquire()) out.push_back({MouseOp::CaptureMouse, button, x, y});
    out.push_back({MouseOp::Press, button, x, y});
    return out;
}

std::vector<MouseAction> MouseRouter::DoubleClick(MouseButton button, std::int32_t x,
                                                  std::int32_t y) {
    return {{MouseOp::DoubleClick, button, x, y}};
}

std::vector<MouseAction> MouseRouter::Move(std::int32_t x, std::int32_t y, int dragWidth,
                                           int dragHeight) {
    std::vector<MouseAction> out{{MouseOp::Hover, MouseButton::None, x, y}};
    if (active_ == MouseButton::None) return out;
    // The threshold is tested only until dragging_ is set, so DragStart fires at most once per
    // press, and it carries the anchor rather than the current point.
    if (!dragging_ && ExceedsDragThreshold(anchorX_, anchorY_, x, y, dragWidth, dragHeight)) {
        dragging_ = true;
        out.push_back({MouseOp::DragStart, active_, anchorX_, anchorY_});
        out.push_back({MouseOp::StartAutoScroll, active_, x, y});
    }
    if (dragging_) out.push_back({MouseOp::Drag, active_, x, y});
    return out;
}

std::vector<MouseAction> MouseRouter::Release(MouseButton button, std::int32_t x, std::int32_t y) {
    std::vector<MouseAction> out;
    // A release of any button other than the active one leaves the press running.
    if (button == MouseButton::None || button != active_) return out;
    const bool dragged = dragging_;
    active_ = MouseButton::None;
    dragging_ = false;
    ReleaseCounted(out, button);
    if (dragged) {
        out.push_back({MouseOp::StopAutoScroll, button, x, y});
        out.push_back({MouseOp::DragEnd, button, x, y});
    } else {
        out.push_back({MouseOp::Click, button, x, y});
    }
    return out;
}

std::vector<MouseAction> MouseRouter::Cancel() {
    return End(true);
}

std::vector<MouseAction> MouseRouter::CaptureLost() {
    capture_.Lost();
    // This StopAutoScroll is sent even when no button is active; Cancel then appends whatever End
    // emits.
    std::vector<MouseAction> out{{MouseOp::StopAutoScroll, active_, anchorX_, anchorY_}};
    std::vector<MouseAction> cancel = Cancel();
    out.insert(out.end(), cancel.begin(), cancel.end());
    return out;
}

std::vector<MouseAction> MouseRouter::Abandon() {
    return End(false);
}

std::vector<MouseAction> MouseRouter::End(bool withCancelOperation) {
    std::vector<MouseAction> out;
    if (active_ == MouseButton::None) return out;
    const MouseButton button = active_;
    if (dragging_) out.push_back({MouseOp::StopAutoScroll, button, anchorX_, anchorY_});
    dragging_ = false;
    if (withCancelOperation) out.push_back({MouseOp::DragCancel, button, anchorX_, anchorY_});
    active_ = MouseButton::None;
    // ReleaseMouse always comes after DragCancel, so the cancel operation still runs while the
    // mouse is held.
    ReleaseCounted(out, button);
    return out;
}

void MouseRouter::ReleaseCounted(std::vector<MouseAction>& out, MouseButton button) {
    if (capture_.Release()) out.push_back({MouseOp::ReleaseMouse, button, anchorX_, anchorY_});
}
