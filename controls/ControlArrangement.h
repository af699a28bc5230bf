// Lining dialog controls up in a row or a column: the arithmetic of the dialog
// helper's ArrangeControls. Rectangles are in the parent's client pixels.
#pragma once

#include <vector>

#include "TQRect.h"

struct ArrangeStep {
    int width = -1;  // -1: each control keeps its own size
    int height = -1;
    int dx = 0;
    int dy = 0;
    double fx = 0.0;  // x advances by dx + floor(size width x fx)
    double fy = 0.0;  // y advances by dy + floor(size height x fy)
};

// The new rectangles of the controls whose current rectangles are given, the
// first one's top-left corner being the start point. Empty for no controls.
std::vector<TQRect> ArrangeControlRects(const std::vector<TQRect>& current,
                                        const ArrangeStep& step);
