// NavigationHover: whether the navigation overlay shows. It always shows
// while navigation is shown; otherwise from the first mouse move over the
// pane until the first tick of the 200 ms hover timer that finds the cursor
// outside the pane while no drag runs. The window starts and stops the timer
// and invalidates the pane when these operations say so.
#pragma once

class NavigationHover {
public:
    static constexpr int kPeriodMs = 200;

    bool Hovering() const { return hovering_; }
    bool OverlayShown(bool navigationShown) const { return navigationShown || hovering_; }
    // A mouse move over the pane; true when hovering starts (start the
    // timer, invalidate).
    bool MouseMoved();
    // A tick of the hover timer; true when hovering ends (stop the timer,
    // invalidate).
    bool Tick(bool cursorInsidePane, bool dragging);

private:
    bool hovering_ = false;
};
