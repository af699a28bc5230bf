// FilterPreviews: the preview model of the filter object, the one thing the
// preview panes, the zoom ratio and the locator read and change.
//
// It owns the viewport (PreviewViewport) and the five preview images (input,
// masked input, mask, processed and the locator thumbnail) and acquires them
// from the host. It reaches the host and the rendering only through
// PreviewServices, which the filter object implements; it is called on the
// host's thread, from the dialog, while the FilterRecord of the current call is
// valid. Every change of the view refreshes the input, masked input, mask and
// processed previews in that order, acquiring them at the current sampling
// rate; a host error leaves the image just made in place and is raised with
// the host's code. The Get*Preview accessors return null while there is no
// such image.
//
// Rectangles are image pixels, right and bottom exclusive; images are top-down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "HostInterface.h"
#include "PixelBlock.h"
#include "PreviewViewport.h"
#include "TQImage2.h"
#include "TQRect.h"

// What the preview model needs from the filter object: the host's record of
// the current call, the image size Prepare recorded, the host's advanceState
// (raising its error) and the plug-in's rendering. `area` is the image
// rectangle a block stands for; the block may have fewer pixels (reduced).
class PreviewServices {
public:
    virtual ps::FilterRecord* Record() const = 0;
    virtual const TQRect& WholeImageRect() const = 0;
    virtual void AdvanceState() = 0;
    virtual void BeginRendering(bool preview) = 0;
    virtual void RenderTile(const PixelBlock& source, const PixelBlock& destination,
                            const TQRect& area) = 0;
    virtual void RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                                  const MaskBlock& mask, const TQRect& area) = 0;

protected:
    ~PreviewServices() = default;
};

class FilterPreviews {
public:
    // `services` is not owned and must outlive this object.
    explicit FilterPreviews(PreviewServices& services);
    FilterPreviews(const FilterPreviews&) = delete;
    FilterPreviews& operator=(const FilterPreviews&) = delete;

    void SetPreviewSize(std::int32_t width, std::int32_t height);
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const { return viewport_.CanZoomIn(); }
    bool CanZoomOut() const { return viewport_.CanZoomOut(); }
    std::int32_t GetZoomLevel() const { return viewport_.GetZoomLevel(); }
    ViewExtent GetViewExtent() const { return viewport_.GetViewExtent(); }
    TQRect GetViewRect() const { return viewport_.GetViewRect(); }
    void SetViewRect(const TQRect& rect);
    void ScrollView(std::int32_t dx, std::int32_t dy);
    TQRect GetPreviewRegion() const { return viewport_.GetPreviewRegion(); }
    // The caller calls SetPreviewSize again afterwards.
    void SetPreviewRegion(const TQRect& r) { viewport_.SetPreviewRegion(r); }
    // Four-plane previews; on only when the host's document has more than
    // three planes.
    void SetUseAlpha(bool on);
    bool UsesAlpha() const { return useAlpha_; }
    const PreviewViewport& Viewport() const { return viewport_; }

    // Each refresh replaces its image whole. The variants given the newly
    // exposed band refresh the whole image as well.
    void RefreshInputPreview();
    void RefreshInputPreview(const TQRect& exposed);
    void RefreshMaskedPreview();
    void RefreshMaskedPreview(const TQRect& exposed);
    void RefreshMaskPreview();
    void RefreshMaskPreview(const TQRect& exposed);
    void RefreshProcessedPreview();
    void RefreshProcessedPreview(const TQRect& exposed);

    const TQImage2* GetInputPreview() const { return inputPreview_.get(); }
    // The masked input preview when the host has a selection mask, else the
    // input preview.
    const TQImage2* GetComparisonPreview() const;
    const TQImage2* GetMaskPreview() const { return maskPreview_.get(); }
    const TQImage2* GetProcessedPreview() const { return processedPreview_.get(); }
    const TQImage2* GetLocatorThumbnail() const { return locatorThumbnail_.get(); }
    void BuildLocatorThumbnail(std::int32_t width, std::int32_t height);
    // The cursor (HCURSOR) shown while a preview is grabbed: the four-headed
    // move arrow. Null where there are no cursors.
    void* GetDragCursor() const;

private:
    void RefreshAllPreviews();
    // Acquires the pixels of `source` (reduced coordinates) at whole `rate`:
    // `planes` host planes into `pixels` and/or the mask into `mask`, each
    // tightly packed, rows from the top (PreviewAcquisition.cpp).
    void AcquirePreviewPixels(const TQRect& source, std::int32_t rate, std::int32_t planes,
                              std::vector<std::uint8_t>* pixels, std::vector<std::uint8_t>* mask);

    PreviewServices& services_;
    bool useAlpha_ = false;
    PreviewViewport viewport_;
    std::unique_ptr<TQImage2> inputPreview_;
    std::unique_ptr<TQImage2> maskedPreview_;
    std::unique_ptr<TQImage2> maskPreview_;
    std::unique_ptr<TQImage2> processedPreview_;
    std::unique_ptr<TQImage2> locatorThumbnail_;
};
