// The viewport's operations followed by the refreshes they call for, and the
// preview images made from the host's pixels (acquired in
// PreviewAcquisition.cpp).
#include "FilterPreviews.h"

#include <cstring>

#include "PluginFailure.h"

namespace {
// A fresh top-down image, or a raised failure when memory runs out.
std::unique_ptr<TQImage2> NewImage(std::int32_t width, std::int32_t height, int bitCount,
                                   const TQPalette* palette = nullptr) {
    auto image = std::make_unique<TQImage2>();
    // Callers never get back an image whose Create failed; the failure leaves through RaiseMessage
    // instead.
    if (!image->Create(width, height, bitCount, palette)) RaiseMessage("Out of memory");
    return image;
}

// Host pixels (R, G, B[, A], packed) into image rows (B, G, R[, A]).
void CopyExchangingRedAndBlue(const std::uint8_t* pixels, std::int32_t planes, TQImage2& image) {
    const std::int32_t width = image.Width(), rows = image.Rows();
    for (std::int32_t y = 0; y < rows; ++y) {
        // Source rows are tightly packed at width * planes bytes; destination rows come from
        // RowAddress, so any padding in the image rows is never written.
        const std::uint8_t* s = pixels + std::size_t(y) * width * planes;
        std::uint8_t* d = image.RowAddress(y);
        for (std::int32_t x = 0; x < width; ++x, s += planes, d += planes) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            // The alpha byte is copied unchanged; only the first and third bytes trade places.
            if (planes == 4) d[3] = s[3];
        }
    }
}

// The row stride comes from TQDIBBuffer's layout rule rather than Width times bytes per pixel, and
// every whole-row copy and pixel block here uses it.
std::int32_t RowBytesOf(const TQImage2& image) {
    return static_cast<std::int32_t>(TQDIBBuffer::RowBytesFor(image.Width(), image.BitCount()));
}

// Bytes per pixel is BitCount / 8, which is 3 or 4 for the input and processed previews this is
// used on.
PixelBlock BlockOf(TQImage2& image) {
    return PixelBlock{image.RowAddress(0), image.Width(), image.Rows(), image.BitCount() / 8,
                      RowBytesOf(image)};
}
}  // namespace

FilterPreviews::FilterPreviews(PreviewServices& services) : services_(services) {}

void FilterPreviews::SetUseAlpha(bool on) {
    const ps::FilterRecord* record = services_.Record();
    // Alpha stays off with no call in progress or with a document of three planes or fewer,
    // whatever the caller asks.
    useAlpha_ = on && record && record->planes > 3;
}

void FilterPreviews::SetPreviewSize(std::int32_t width, std::int32_t height) {
    viewport_.SetPreviewSize(width, height);
    RefreshAllPreviews();
}

void FilterPreviews::ZoomIn() {
    // ZoomIn reports whether the level changed, so zooming at the limit rebuilds nothing.
    if (viewport_.ZoomIn()) RefreshAllPreviews();
}

void FilterPreviews::ZoomOut() {
    if (viewport_.ZoomOut()) RefreshAllPreviews();
}

void FilterPreviews::SetViewRect(const TQRect& rect) {
    viewport_.SetViewRect(rect);
    RefreshAllPreviews();
}

void FilterPreviews::ScrollView(std::int32_t dx, std::int32_t dy) {
    // Each reported move rebuilds all four previews whole; a scroll that reports no moves rebuilds
    // nothing.
    const ScrollResult result = viewport_.ScrollView(dx, dy);
    for (int k = 0; k < result.count; ++k) {
        const TQRect& exposed = result.moves[k].exposed;
        RefreshInputPreview(exposed);
        RefreshMaskedPreview(exposed);
        RefreshMaskPreview(exposed);
        RefreshProcessedPreview(exposed);
    }
}

void FilterPreviews::RefreshAllPreviews() {
    RefreshInputPreview();
    RefreshMaskedPreview();
    RefreshMaskPreview();
    RefreshProcessedPreview();
}

const TQImage2* FilterPreviews::GetComparisonPreview() const {
    const ps::FilterRecord* record = services_.Record();
    // Falls back to the input preview while the masked image is missing, for example after an
    // empty source rectangle left it reset.
    if (record && record->haveMask && maskedPreview_) return maskedPreview_.get();
    return inputPreview_.get();
}

void FilterPreviews::RefreshInputPreview(const TQRect&) {
    RefreshInputPreview();
}
void FilterPreviews::RefreshMaskedPreview(const TQRect&) {
    RefreshMaskedPreview();
}
void FilterPreviews::RefreshMaskPreview(const TQRect&) {
    RefreshMaskPreview();
}
void FilterPreviews::RefreshProcessedPreview(const TQRect&) {
    RefreshProcessedPreview();
}

void FilterPreviews::RefreshInputPreview() {
    // Reset before the early return, so a missing record or an empty view leaves GetInputPreview
    // returning null rather than a stale image.
    inputPreview_.reset();
    const TQRect source = viewport_.GetSourceRect();
    if (!services_.Record() || source.IsEmpty()) return;
    const std::int32_t planes = useAlpha_ ? 4 : 3;
    inputPreview_ = NewImage(source.Width(), source.Height(), planes * 8);
    std::vector<std::uint8_t> pixels;
    // The viewport's rate matches the reduced source rectangle, and the pixels come back packed at
    // width * planes bytes per row, as CopyExchangingRedAndBlue reads them.
    AcquirePreviewPixels(source, viewport_.GetAcquisitionRate(), planes, &pixels, nullptr);
    CopyExchangingRedAndBlue(pixels.data(), planes, *inputPreview_);
}

void FilterPreviews::RefreshMaskedPreview() {
    const ps::FilterRecord* record = services_.Record();
    // Without a mask the previous masked image is kept, not reset; GetComparisonPreview ignores it
    // while haveMask is 0.
    if (!record || !record->haveMask) return;
    maskedPreview_.reset();
    const TQRect source = viewport_.GetSourceRect();
    if (source.IsEmpty()) return;
    const std::int32_t planes = useAlpha_ ? 4 : 3;
    maskedPreview_ = NewImage(source.Width(), source.Height(), planes * 8);
    std::vector<std::uint8_t> pixels, mask;
    AcquirePreviewPixels(source, viewport_.GetAcquisitionRate(), planes, &pixels, &mask);
    // Unselected pixels at about half brightness: ((m + 255) * value) >> 9.
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // m runs from 255 to 510: for a value of 200, a fully selected pixel (mask 255) gives (510
        // * 200) >> 9 = 199 and an unselected one (mask 0) gives (255 * 200) >> 9 = 99.
        const unsigned m = mask[i] + 255u;
        // The mask has one byte per pixel and the pixels have `planes` bytes, so index i picks the
        // matching pixel; only the three colour bytes are dimmed.
        std::uint8_t* p = &pixels[i * planes];
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((m * p[c]) >> 9);
    }
    CopyExchangingRedAndBlue(pixels.data(), planes, *maskedPreview_);
}

void FilterPreviews::RefreshMaskPreview() {
    const ps::FilterRecord* record = services_.Record();
    if (!record || !record->haveMask) return;
    maskPreview_.reset();
    const TQRect source = viewport_.GetSourceRect();
    if (source.IsEmpty()) return;
    TQPalette grey;
    grey.MakeGrey();
    maskPreview_ = NewImage(source.Width(), source.Height(), 8, &grey);
    std::vector<std::uint8_t> mask;
    // Zero planes and a null pixel buffer ask for the mask alone.
    AcquirePreviewPixels(source, viewport_.GetAcquisitionRate(), 0, nullptr, &mask);
    // Copied row by row because the mask is packed at Width bytes per row while the image rows are
    // RowBytesOf apart.
    for (std::int32_t y = 0; y < maskPreview_->Rows(); ++y)
        std::memcpy(maskPreview_->RowAddress(y), &mask[std::size_t(y) * source.Width()],
                    std::size_t(source.Width()));
}

void FilterPreviews::RefreshProcessedPreview() {
    processedPreview_.reset();
    // Built from the input preview, so it must be refreshed after it; with no input image it stays
    // null.
    if (!inputPreview_) return;
    const std::int32_t planes = useAlpha_ ? 4 : 3;
    processedPreview_ = NewImage(inputPreview_->Width(), inputPreview_->Rows(), planes * 8);
    // The engine rewrites four-plane pixels; anything it does not render
    // shows the input.
    for (std::int32_t y = 0; y < inputPreview_->Rows(); ++y)
        std::memcpy(processedPreview_->RowAddress(y), inputPreview_->RowAddress(y),
                    std::size_t(RowBytesOf(*inputPreview_)));
    // Preview mode is passed here, while RunFilter begins rendering with false for the run over
    // the host's tiles.
    services_.BeginRendering(true);
    const PixelBlock source = BlockOf(*inputPreview_);
    const PixelBlock destination = BlockOf(*processedPreview_);
    // The blocks hold reduced pixels, while area is the view rectangle in image pixels that they
    // stand for.
    const TQRect area = viewport_.GetViewRect();
    const ps::FilterRecord* record = services_.Record();
    // A host mask whose mask preview was never built renders this preview unmasked.
    if (record && record->haveMask && maskPreview_)
        services_.RenderTileMasked(source, destination,
                                   MaskBlock{maskPreview_->RowAddress(0), maskPreview_->Width(),
                                             maskPreview_->Rows(), RowBytesOf(*maskPreview_)},
                                   area);
    else
        services_.RenderTile(source, destination, area);
}

void FilterPreviews::BuildLocatorThumbnail(std::int32_t width, std::int32_t height) {
    locatorThumbnail_.reset();
    const ThumbnailGeometry g = viewport_.LocatorThumbnail(width, height);
    // A non-positive factor or an empty source means no thumbnail fits; the old one has already
    // been reset.
    if (!services_.Record() || g.factor <= 0 || g.source.IsEmpty()) return;
    const std::int32_t planes = useAlpha_ ? 4 : 3;
    locatorThumbnail_ = NewImage(g.source.Width(), g.source.Height(), planes * 8);
    std::vector<std::uint8_t> pixels;
    // The thumbnail samples at its own factor, not at the viewport's acquisition rate.
    AcquirePreviewPixels(g.source, g.factor, planes, &pixels, nullptr);
    CopyExchangingRedAndBlue(pixels.data(), planes, *locatorThumbnail_);
}
