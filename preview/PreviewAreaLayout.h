// PreviewAreaLayout: where the two preview panes, the three button strips
// beside them and the eighteen small controls in the strips go, computed from
// the template's tab control (left and right edges) and the top of the
// "Preview" pane. Client pixels throughout.
//
// At 96 DPI the panes share the width left between the strips, 180 pixels
// high; the strips are 26 pixels wide; buttons are 22-pixel squares stacked
// without gaps, 2 pixels inside their strip. PreviewAreaMeasures holds these
// lengths scaled to the display.
#pragma once

#include <cstdint>
#include <vector>

#include "DisplayScale.h"
#include "TQRect.h"

struct PlacedControl {
    int id = 0;
    TQRect rect;
};

struct PreviewAreaMeasures {
    std::int32_t paneHeight = 180;
    std::int32_t stripWidth = 26;
    std::int32_t buttonSize = 22;
    std::int32_t buttonInset = 2;  // from the strip's edges to its buttons
    std::int32_t paneGap = 10;     // between the original pane and the middle strip

    // Each length scaled and rounded on its own, except that the buttons
    // shrink by the pixel rounding may add, so a square still fits its strip
    // and the tallest stack its pane, the inset kept on every side.
    static PreviewAreaMeasures At(DisplayScale scale);
};

struct PreviewAreaLayout {
    TQRect originalPane;
    TQRect previewPane;
    TQRect strips[3];  // left, middle, right
    std::vector<PlacedControl> controls;

    // `left` and `right`: the template tab control's edges; `top`: the
    // template "Preview" pane's top. The control ids are the dialog's.
    static PreviewAreaLayout Compute(std::int32_t left, std::int32_t right, std::int32_t top,
                                     const PreviewAreaMeasures& measures = {});
};
