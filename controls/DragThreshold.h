// The drag decision of the owner-drawn controls: a press turns into a drag once
// the pointer has left the platform's drag rectangle around the press point.
// `dragWidth` and `dragHeight` are the system values (SM_CXDRAG, SM_CYDRAG),
// passed in so the decision stays testable. Client pixels.
#pragma once

#include <cstdint>

// True when |x - anchorX| > dragWidth or |y - anchorY| > dragHeight (strictly:
// a move of exactly the drag width is still a click). 64-bit differences, so
// points at the far ends of the coordinate range do not overflow.
inline bool ExceedsDragThreshold(int anchorX, int anchorY, int x, int y, int dragWidth,
                                 int dragHeight) {
    const std::int64_t dx = static_cast<std::int64_t>(x) - anchorX;
    const std::int64_t dy = static_cast<std::int64_t>(y) - anchorY;
    return (dx < 0 ? -dx : dx) > dragWidth || (dy < 0 ? -dy : dy) > dragHeight;
}
