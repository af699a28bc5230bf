// The zoom ratio display: the zoom ratio at the fit level
// (by level and exact), zoomed in part way and at the closest level.
#include <cstdint>

#include "Gallery.h"
#include "TQPSFilter.h"
#include "TQPSZoomRatioStatic.h"

namespace {
// Each cell has a filter of its own, made before the static that reads it.
struct CellFilter {
    TQPSFilter filter;
};

class RatioCell : private CellFilter, public TQPSZoomRatioStatic {
public:
    // A 1000 x 700 region in a 200 x 150 pane (fit level 5), zoomed in `steps` times.
    RatioCell(int steps, std::int32_t exactFit) : TQPSZoomRatioStatic(filter.Viewport(), exactFit) {
        filter.SetPreviewRegion(TQRect{0, 0, 1000, 700});
        filter.SetPreviewSize(200, 150);
        for (int i = 0; i < steps; ++i) filter.ZoomIn();
    }
};

void ZoomRatios(GalleryRowContext& c) {
    const struct {
        int steps;
        std::int32_t exactFit;
    } cells[] = {{0, 0}, {0, 1}, {4, 0}, {6, 0}, {10, 0}};
    int left = 0;
    for (const auto& cell : cells) {
        auto ratio = std::make_unique<RatioCell>(cell.steps, cell.exactFit);
        ratio->SetColorScheme(c.scheme);
        ratio->Create({.parent = c.parent,
                       .rect = c.At(left, 4, left + 96, 24),
                       .id = int(c.nextId++),
                       .style = kVisibleChild | WS_BORDER});
        c.keep->push_back(std::move(ratio));
        left += 104;
    }
}
}  // namespace

std::vector<GalleryRow> ZoomRatioGalleryRows() {
    return {{"Zoom ratio: fit, fit exact, 1:1, 3:1, 7:1", 28, ZoomRatios}};
}
