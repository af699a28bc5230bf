// PreviewAreaLayout: where the two preview panes, the three button strips
// beside them and the eighteen small controls in the strips go, computed from
// the template's tab control (left and right edges) and the top of the
// "Preview" pane. Client pixels throughout.
//
// The panes share the width left between the strips, 180 pixels high; the
// strips are 26 pixels wide; buttons are 22-pixel squares stacked without
// gaps, 2 pixels inside their strip.
#pragma once

#include <cstdint>
#include <vector>

#include "TQRect.h"

struct PlacedControl {
    int id = 0;
    TQRect rect;
};

struct PreviewAreaLayout {
    static constexpr std::int32_t kPaneHeight = 180;
    static constexpr std::int32_t kStripWidth = 26;
    static constexpr std::int32_t kButtonSize = 22;

    TQRect originalPane;
    TQRect previewPane;
    TQRect strips[3];  // left, middle, right
    std::vector<PlacedControl> controls;

    // `left` and `right`: the template tab control's edges; `top`: the
    // template "Preview" pane's top. The control ids are the dialog's.
    static PreviewAreaLayout Compute(std::int32_t left, std::int32_t right, std::int32_t top);
};
