#include "PreviewViewport.h"

#include <algorithm>

namespace {
using i64 = std::int64_t;

std::int32_t Clamp32(i64 v) {
    return std::int32_t(std::clamp<i64>(v, INT32_MIN, INT32_MAX));
}

// |delta| enlarged to a whole multiple of the step, away from zero.
i64 RoundAway(i64 delta, i64 step) {
    if (delta > 0) return step * ((delta + step - 1) / step);
    if (delta < 0) return -step * ((-delta + step - 1) / step);
    return 0;
}
}  // namespace

std::int32_t PreviewViewport::AxisLevel(std::int32_t regionSize, std::int32_t paneSize) {
    if (regionSize < paneSize) return 2 - paneSize / regionSize;
    return std::int32_t((i64(regionSize) + paneSize - 1) / paneSize);
}

std::int32_t PreviewViewport::AxisExtent(std::int32_t level, std::int32_t paneSize,
                                         std::int32_t regionSize) {
    const i64 extent = level <= 0 ? paneSize / (2 - i64(level)) : i64(paneSize) * level;
    // A pane narrower than the magnification would show no pixel at all;
    // one image pixel stretched over it is the closest sensible view.
    return std::int32_t(std::clamp<i64>(extent, 1, regionSize));
}

ViewExtent PreviewViewport::ExtentAt(std::int32_t level) const {
    if (!hasPreview_) return {};
    return {AxisExtent(level, paneWidth_, previewRegion_.Width()),
            AxisExtent(level, paneHeight_, previewRegion_.Height())};
}

void PreviewViewport::SetPreviewSize(std::int32_t width, std::int32_t height) {
    paneWidth_ = std::max(width, 0);
    paneHeight_ = std::max(height, 0);
    viewRect_ = previewRegion_;
    // The fit level divides by the region's and the pane's sizes: without
    // either there is nothing to fit, so no preview and no zoom.
    hasPreview_ = !previewRegion_.IsEmpty() && paneWidth_ > 0 && paneHeight_ > 0;
    if (!hasPreview_) {
        zoomLevel_ = fitLevel_ = minimumLevel_ = 1;
        return;
    }
    fitLevel_ = std::max(AxisLevel(previewRegion_.Width(), paneWidth_),
                         AxisLevel(previewRegion_.Height(), paneHeight_));
    minimumLevel_ = std::min(kMinimumLevel, fitLevel_);
    zoomLevel_ = fitLevel_;
}

bool PreviewViewport::ZoomIn() {
    if (!CanZoomIn()) return false;
    ZoomBy(-1);
    return true;
}

bool PreviewViewport::ZoomOut() {
    if (!CanZoomOut()) return false;
    ZoomBy(1);
    return true;
}

void PreviewViewport::ZoomBy(std::int32_t step) {
    zoomLevel_ += step;
    // The new extent, centred where the old view was.
    const ViewExtent e = GetViewExtent();
    TQRect r;
    r.left = Clamp32((i64(viewRect_.left) + viewRect_.right) / 2 - e.width / 2);
    r.top = Clamp32((i64(viewRect_.top) + viewRect_.bottom) / 2 - e.height / 2);
    SetViewRect(r);
}

void PreviewViewport::SetViewRect(const TQRect& rect) {
    if (!hasPreview_) {
        viewRect_ = previewRegion_;
        return;
    }
    const ViewExtent e = GetViewExtent();
    const TQRect& g = previewRegion_;
    // The extent never exceeds the region, so these shifts bring the whole
    // rectangle inside it; 64-bit keeps far-off positions from overflowing.
    i64 left = rect.left, top = rect.top;
    if (left + e.width > g.right) left -= left + e.width - g.right;
    if (top + e.height > g.bottom) top -= top + e.height - g.bottom;
    if (left < g.left) left = g.left;
    if (top < g.top) top = g.top;
    viewRect_ = {std::int32_t(left), std::int32_t(top), std::int32_t(left + e.width),
                 std::int32_t(top + e.height)};
}

namespace {
// One axis of a scroll: the delta rounded away from zero to the sampling
// step and limited to the region; the view's edges [lo, hi) move by it, and
// the band that came into view along this axis is returned in [newLo, newHi).
i64 ScrollAxis(i64 delta, i64 step, std::int32_t regionLo, std::int32_t regionHi, std::int32_t& lo,
               std::int32_t& hi, std::int32_t& newLo, std::int32_t& newHi) {
    i64 d = RoundAway(delta, step);
    d = d > 0 ? std::min<i64>(d, regionHi - hi) : -std::min<i64>(-d, lo - regionLo);
    const std::int32_t oldLo = lo, oldHi = hi;
    lo += std::int32_t(d);
    hi += std::int32_t(d);
    newLo = d > 0 ? std::max(lo, oldHi) : lo;
    newHi = d < 0 ? std::min(hi, oldLo) : hi;
    return d;
}
}  // namespace

ScrollResult PreviewViewport::ScrollView(std::int32_t dx, std::int32_t dy) {
    ScrollResult result;
    if (!hasPreview_) return result;
    const i64 r = GetAcquisitionRate();
    const TQRect& g = previewRegion_;
    if (dy != 0) {
        ScrollMove& m = result.moves[result.count++];
        std::int32_t top = 0, bottom = 0;
        m.dy = std::int32_t(
            ScrollAxis(dy, r, g.top, g.bottom, viewRect_.top, viewRect_.bottom, top, bottom));
        if (m.dy != 0) m.exposed = {viewRect_.left, top, viewRect_.right, bottom};
    }
    if (dx != 0) {
        ScrollMove& m = result.moves[result.count++];
        std::int32_t left = 0, right = 0;
        m.dx = std::int32_t(
            ScrollAxis(dx, r, g.left, g.right, viewRect_.left, viewRect_.right, left, right));
        if (m.dx != 0) m.exposed = {left, viewRect_.top, right, viewRect_.bottom};
    }
    return result;
}

void PreviewViewport::DragDelta(const TQRect& remembered, std::int32_t anchorX,
                                std::int32_t anchorY, std::int32_t currentX, std::int32_t currentY,
                                std::int32_t* dx, std::int32_t* dy) const {
    *dx = *dy = 0;
    if (!hasPreview_) return;
    // Products first, then division truncating towards zero.
    const i64 mx = (i64(anchorX) - currentX) * viewRect_.Width() / paneWidth_;
    const i64 my = (i64(anchorY) - currentY) * viewRect_.Height() / paneHeight_;
    *dx = Clamp32(mx + remembered.left - viewRect_.left);
    *dy = Clamp32(my + remembered.top - viewRect_.top);
}

TQRect PreviewViewport::GetSourceRect() const {
    if (!hasPreview_) return {};
    const std::int32_t r = GetAcquisitionRate();
    return {viewRect_.left / r, viewRect_.top / r, viewRect_.right / r, viewRect_.bottom / r};
}

TQRect PreviewViewport::Placement(const TQRect& client, std::int32_t imageWidth,
                                  std::int32_t imageHeight) const {
    return PlaceImage(client, imageWidth, imageHeight, CanZoomOut());
}

TQRect PreviewViewport::PlaceImage(const TQRect& client, std::int32_t imageWidth,
                                   std::int32_t imageHeight, bool fitted) {
    if (imageWidth <= 0 || imageHeight <= 0)
        return {client.left, client.top, client.left, client.top};
    const i64 cw = client.Width(), ch = client.Height();
    i64 w = imageWidth, h = imageHeight;
    if (fitted) {
        // The side that is longer relative to the pane fills it.
        if (i64(imageWidth) * ch >= i64(imageHeight) * cw) {
            w = cw;
            h = i64(imageHeight) * cw / imageWidth;
        } else {
            h = ch;
            w = i64(imageWidth) * ch / imageHeight;
        }
    }
    const i64 left = client.left + (cw - w) / 2, top = client.top + (ch - h) / 2;
    return {Clamp32(left), Clamp32(top), Clamp32(left + w), Clamp32(top + h)};
}

void PreviewViewport::FaceBands(const TQRect& client, const TQRect& placement, TQRect bands[4]) {
    // An empty placement (no image) leaves the whole client to the top band.
    const std::int32_t top =
        placement.IsEmpty() ? client.bottom : std::clamp(placement.top, client.top, client.bottom);
    const std::int32_t bottom =
        placement.IsEmpty() ? client.bottom : std::clamp(placement.bottom, top, client.bottom);
    const std::int32_t left = std::clamp(placement.left, client.left, client.right);
    const std::int32_t right = std::clamp(placement.right, left, client.right);
    bands[0] = {client.left, client.top, client.right, top};
    bands[1] = {client.left, bottom, client.right, client.bottom};
    bands[2] = {client.left, top, left, bottom};
    bands[3] = {right, top, client.right, bottom};
}

ThumbnailGeometry PreviewViewport::LocatorThumbnail(std::int32_t width, std::int32_t height) const {
    ThumbnailGeometry t;
    if (previewRegion_.IsEmpty() || width <= 0 || height <= 0) {
        t.factor = 0;
        return t;
    }
    const TQRect& g = previewRegion_;
    t.factor = std::max({g.Width() / width, g.Height() / height, 1});
    t.source = {g.left / t.factor, g.top / t.factor, g.right / t.factor, g.bottom / t.factor};
    return t;
}
