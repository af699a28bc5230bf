// Preview pixels from the host. A host that samples delivers the source
// rectangle (reduced coordinates) at the whole rate it is given. A host that
// cannot sample ignores the rates and serves full-resolution pixels, so for a
// reduced preview the pixels are asked for in bands of full-resolution rows
// and reduced here, to the very pixels a sampling host delivers.
#include <algorithm>
#include <cstring>

#include "FilterPreviews.h"
#include "FullResolutionFetch.h"
#include "PluginFailure.h"

namespace {
ps::Rect HostRect(const TQRect& r) {
    return ps::Rect{ps::int16(r.top), ps::int16(r.left), ps::int16(r.bottom), ps::int16(r.right)};
}

// Checks what the host answered against what was asked, so that a host
// without the buffers is reported instead of read through null.
void CheckServed(const ps::FilterRecord& r, std::int32_t width, std::int32_t planes, bool pixels,
                 bool mask) {
    if ((pixels && (!r.inData || r.inRowBytes < width * planes)) ||
        (mask && (!r.maskData || r.maskRowBytes < width)))
        RaiseHostError(ps::errPlugInHostInsufficient);
}

// Packs `rows` rows of `rowLength` bytes, `stride` apart, to `out`.
void PackRows(const void* data, std::int32_t stride, std::int32_t rows, std::size_t rowLength,
              std::uint8_t* out) {
    const auto* s = static_cast<const std::uint8_t*>(data);
    for (std::int32_t y = 0; y < rows; ++y)
        std::memcpy(out + std::size_t(y) * rowLength, s + std::ptrdiff_t(y) * stride, rowLength);
}
}  // namespace

void FilterPreviews::AcquirePreviewPixels(const TQRect& source, std::int32_t rate,
                                          std::int32_t planes, std::vector<std::uint8_t>* pixels,
                                          std::vector<std::uint8_t>* mask) {
    ps::FilterRecord& r = *services_.Record();
    const std::int32_t width = source.Width(), height = source.Height();
    const bool wantPixels = pixels != nullptr, wantMask = mask != nullptr;
    if (wantPixels) pixels->assign(std::size_t(width) * height * planes, 0);
    if (wantMask) mask->assign(std::size_t(width) * height, 0);

    r.outRect = ps::Rect{};
    // A mask-only request leaves the planes as they were rather than
    // describing an input of no planes (hi < lo) to the host.
    if (wantPixels) {
        r.inLoPlane = 0;
        r.inHiPlane = ps::int16(planes - 1);
    }
    if (!FullResolutionFetch::NeedsOwnReduction(r.samplingSupport, rate)) {
        r.inputRate = r.maskRate = rate << 16;
        r.inRect = wantPixels ? HostRect(source) : ps::Rect{};
        r.maskRect = wantMask ? HostRect(source) : ps::Rect{};
        services_.AdvanceState();
        CheckServed(r, width, planes, wantPixels, wantMask);
        if (wantPixels)
            PackRows(r.inData, r.inRowBytes, height, std::size_t(width) * planes, pixels->data());
        if (wantMask)
            PackRows(r.maskData, r.maskRowBytes, height, std::size_t(width), mask->data());
        return;
    }

    // The image size only clamps chosen pixels past the image's edge, as a
    // sampling host does. A host that left wholeSize short of the preview
    // region (0 when not filled in) must not cut off pixels it does have:
    // that would leave the preview black.
    const TQRect region = GetPreviewRegion();
    const TQRect& whole = services_.WholeImageRect();
    const FullResolutionFetch fetch(source, rate, std::max(whole.right, region.right),
                                    std::max(whole.bottom, region.bottom),
                                    (wantPixels ? planes : 0) + (wantMask ? 1 : 0));
    r.inputRate = r.maskRate = ps::kFixedOne;
    for (std::int32_t k = 0; k < fetch.BandCount(); ++k) {
        const FetchBand band = fetch.Band(k);
        r.inRect = wantPixels ? HostRect(band.fullRect) : ps::Rect{};
        r.maskRect = wantMask ? HostRect(band.fullRect) : ps::Rect{};
        services_.AdvanceState();
        CheckServed(r, band.fullRect.Width(), planes, wantPixels, wantMask);
        if (wantPixels)
            fetch.ReduceBand(band, static_cast<const std::uint8_t*>(r.inData), r.inRowBytes, planes,
                             pixels->data(), std::ptrdiff_t(width) * planes);
        if (wantMask)
            fetch.ReduceBand(band, static_cast<const std::uint8_t*>(r.maskData), r.maskRowBytes, 1,
                             mask->data(), width);
    }
}
