// The bounding rectangle of the host's selection, read in tiles.
#include <algorithm>

#include "PluginFailure.h"
#include "MaskBounds.h"
#include "VexaPlugin.h"

TQRect VexaPlugin::ComputeSelectionBounds(bool& noMask) {
    ps::FilterRecord* r = Record();
    const TQRect region = GetPreviewRegion();
    noMask = !r || !r->haveMask;
    if (noMask) return region;

    MaskBounds bounds;
    for (int top = region.top; top < region.bottom; top += kTileSize) {
        for (int left = region.left; left < region.right; left += kTileSize) {
            const int right = std::min(left + kTileSize, region.right);
            const int bottom = std::min(top + kTileSize, region.bottom);
            r->inRect = ps::Rect{};
            r->outRect = ps::Rect{};
            r->maskRect =
                ps::Rect{ps::int16(top), ps::int16(left), ps::int16(bottom), ps::int16(right)};
            r->maskRate = ps::kFixedOne;
            AdvanceState();
            const auto* mask = static_cast<const std::uint8_t*>(r->maskData);
            // A host that answers without the mask it was asked for would have
            // us read the wrong bytes: report it instead.
            if (!mask || r->maskRowBytes < right - left)
                RaiseHostError(ps::errPlugInHostInsufficient);
            bounds.Add(MaskBlock{mask, right - left, bottom - top, r->maskRowBytes}, left, top);
        }
    }
    // No selected pixel at all gives an empty rectangle at the region's
    // top-left: a valid region for the callers, holding no tile.
    return bounds.Rect(TQRect{region.left, region.top, region.left, region.top});
}
