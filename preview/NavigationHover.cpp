/*
 * Keeps hover as one flag; each call reports only a change of state, so repeated calls return
 * false.
 */
#include "NavigationHover.h"

bool NavigationHover::MouseMoved() {
    if (hovering_) return false;
    hovering_ = true;
    return true;
}

bool NavigationHover::Tick(bool cursorInsidePane, bool dragging) {
    if (!hovering_ || dragging || cursorInsidePane) return false;
    hovering_ = false;
    return true;
}
