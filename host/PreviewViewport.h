// PreviewViewport: the preview model the filter object keeps for its dialog,
// without windows or host calls: the pane size, the preview region, the zoom
// level with its fit and minimum levels, and the view rectangle. Every pane,
// the zoom buttons, the zoom ratio and the locator read and change this one
// model; the owner acquires the preview images for GetSourceRect() at
// GetAcquisitionRate() after each change that the operations report.
//
// Rectangles are image pixels, right and bottom exclusive; the pane size is
// in screen pixels. Zoom level L <= 0 shows (2 - L):1 magnified, L >= 1 shows
// 1:L reduced. An empty preview region or a pane without area has no preview:
// HasPreview() is false, the panes show their face colour and neither zoom
// direction is possible.
#pragma once

#include <cstdint>

#include "TQRect.h"

// One move of ScrollView: the delta applied to the view (after rounding to the
// sampling step and limiting to the region) and the band of the new view that
// the old one did not cover (empty when nothing new came into view).
struct ScrollMove {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    TQRect exposed;
};

// ScrollView moves vertically first, then horizontally; each requested
// non-zero delta gives one move, and each move is followed by a refresh.
struct ScrollResult {
    int count = 0;
    ScrollMove moves[2];
};

struct ViewExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The locator thumbnail's acquisition: the reduction factor and the region in
// reduced coordinates (its size is the thumbnail's size).
struct ThumbnailGeometry {
    std::int32_t factor = 1;
    TQRect source;
};

class PreviewViewport {
public:
    static constexpr std::int32_t kMinimumLevel = -5;

    // Replaces the region; the caller then calls SetPreviewSize again.
    void SetPreviewRegion(const TQRect& region) { previewRegion_ = region; }
    const TQRect& GetPreviewRegion() const { return previewRegion_; }

    // Fits the whole region into the pane: the zoom level becomes the fit
    // level and the view the whole region.
    void SetPreviewSize(std::int32_t width, std::int32_t height);
    std::int32_t PaneWidth() const { return paneWidth_; }
    std::int32_t PaneHeight() const { return paneHeight_; }

    bool HasPreview() const { return hasPreview_; }
    bool CanZoomIn() const { return hasPreview_ && zoomLevel_ > minimumLevel_; }
    bool CanZoomOut() const { return hasPreview_ && zoomLevel_ < fitLevel_; }
    // One level in or out, re-centred on the old view's centre; false (and
    // nothing changed) when that direction is not possible.
    bool ZoomIn();
    bool ZoomOut();

    std::int32_t GetZoomLevel() const { return zoomLevel_; }
    std::int32_t GetFitLevel() const { return fitLevel_; }
    std::int32_t GetMinimumLevel() const { return minimumLevel_; }
    // Image pixels shown per axis at the current level.
    ViewExtent GetViewExtent() const { return ExtentAt(zoomLevel_); }
    ViewExtent ExtentAt(std::int32_t level) const;

    const TQRect& GetViewRect() const { return viewRect_; }
    // Takes the rectangle's position, the current extent as its size, and
    // moves it back inside the region (right, bottom, left, top in turn).
    void SetViewRect(const TQRect& rect);
    // Deltas in image pixels; see ScrollResult.
    ScrollResult ScrollView(std::int32_t dx, std::int32_t dy);
    // The ScrollView deltas that make a pane drag follow the mouse from
    // where the view was (`remembered`) when the drag started. Anchor and
    // current point are pane client pixels.
    void DragDelta(const TQRect& remembered, std::int32_t anchorX, std::int32_t anchorY,
                   std::int32_t currentX, std::int32_t currentY, std::int32_t* dx,
                   std::int32_t* dy) const;

    // The host's sampling step at the current level: max(level, 1).
    std::int32_t GetAcquisitionRate() const { return zoomLevel_ > 1 ? zoomLevel_ : 1; }
    // The view in reduced coordinates (each coordinate divided by the rate);
    // its size is the preview images' size. Empty without a preview.
    TQRect GetSourceRect() const;

    // Where a pane draws its preview image of the given size in `client`:
    // fitted keeping the aspect ratio while zoomed in below the fit level,
    // at its own size otherwise, centred either way. Empty for an empty image.
    TQRect Placement(const TQRect& client, std::int32_t imageWidth, std::int32_t imageHeight) const;
    static TQRect PlaceImage(const TQRect& client, std::int32_t imageWidth,
                             std::int32_t imageHeight, bool fitted);

    // The four face-coloured bands of `client` around `placement`: top and
    // bottom at full width, left and right between them. Bands may be empty.
    static void FaceBands(const TQRect& client, const TQRect& placement, TQRect bands[4]);

    // The locator thumbnail for a requested size; factor 0 and an empty
    // source when there is nothing to show.
    ThumbnailGeometry LocatorThumbnail(std::int32_t width, std::int32_t height) const;

private:
    // One level in (-1) or out (+1), re-centred on the old view.
    void ZoomBy(std::int32_t step);
    static std::int32_t AxisLevel(std::int32_t regionSize, std::int32_t paneSize);
    static std::int32_t AxisExtent(std::int32_t level, std::int32_t paneSize,
                                   std::int32_t regionSize);

    std::int32_t paneWidth_ = 0;
    std::int32_t paneHeight_ = 0;
    std::int32_t zoomLevel_ = 1;
    std::int32_t fitLevel_ = 1;
    std::int32_t minimumLevel_ = 1;
    TQRect viewRect_;
    TQRect previewRegion_;
    bool hasPreview_ = false;
};
