/*
 * Lays controls out one after another from the first control's top-left corner, moving the start
 * point by a fixed step plus a fraction of each size just placed.
 */
#include "ControlArrangement.h"

#include <cmath>

std::vector<TQRect> ArrangeControlRects(const std::vector<TQRect>& current,
                                        const ArrangeStep& step) {
    std::vector<TQRect> placed;
    if (current.empty()) return placed;
    int x = current.front().left;
    int y = current.front().top;
    for (const TQRect& r : current) {
        const int w = step.width == -1 ? r.Width() : step.width;
        const int h = step.width == -1 ? r.Height() : step.height;
        placed.push_back(TQRect{x, y, x + w, y + h});
        // For example, with dx 4, fx 1.0 and a control 50 wide, the next control starts 54 pixels
        // further right.
        x += step.dx + static_cast<int>(std::floor(w * step.fx));
        y += step.dy + static_cast<int>(std::floor(h * step.fy));
    }
    return placed;
}
