#include "ZoomRatioText.h"

#include <algorithm>
#include <cstdio>

std::string ZoomRatioText(const PreviewViewport& viewport, bool exactFit,
                          const std::string& prefix) {
    char ratio[64];
    const int level = viewport.GetZoomLevel();
    // The exact ratio divides by the pane size; without a preview there is
    // none, and the level's ratio is shown.
    if (viewport.CanZoomOut() || !exactFit || !viewport.HasPreview()) {
        if (level <= 0)
            std::snprintf(ratio, sizeof ratio, "%d:1", 2 - level);
        else
            std::snprintf(ratio, sizeof ratio, "1:%d", level);
    } else {
        const TQRect& v = viewport.GetViewRect();
        const double rx = double(v.Width()) / viewport.PaneWidth();
        const double ry = double(v.Height()) / viewport.PaneHeight();
        std::snprintf(ratio, sizeof ratio, "1:%.1f", std::max(rx, ry));
    }
    return prefix + ratio;
}
