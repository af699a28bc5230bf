// The run over the host's tiles: the preview region in tiles of 128 x 128
// pixels, rows of tiles from the top, each row from the left.
#include <algorithm>

#include "PluginFailure.h"
#include "TQPSFilter.h"

namespace {
ps::Rect HostRect(int left, int top, int right, int bottom) {
    return ps::Rect{ps::int16(top), ps::int16(left), ps::int16(bottom), ps::int16(right)};
}
}  // namespace

void TQPSFilter::RunTiles() {
    const TQRect region = GetPreviewRegion();
    if (region.IsEmpty()) return;  // no tile, no progress
    ps::FilterRecord& r = *filterRecord_;
    const int columns = (region.Width() + kTileSize - 1) / kTileSize;
    const int rows = (region.Height() + kTileSize - 1) / kTileSize;
    const int count = columns * rows;
    const int planes = UsesAlpha() ? 4 : 3;
    const bool masked = r.haveMask != 0;
    int done = 0;
    for (int top = region.top; top < region.bottom; top += kTileSize) {
        for (int left = region.left; left < region.right; left += kTileSize) {
            const TQRect tile{left, top, std::min(left + kTileSize, region.right),
                              std::min(top + kTileSize, region.bottom)};
            r.inputRate = ps::kFixedOne;
            r.inRect = HostRect(tile.left, tile.top, tile.right, tile.bottom);
            r.inLoPlane = 0;
            r.inHiPlane = ps::int16(planes - 1);
            r.outRect = r.inRect;
            r.outLoPlane = 0;
            r.outHiPlane = ps::int16(planes - 1);
            r.maskRate = ps::kFixedOne;
            r.maskRect = masked ? r.inRect : ps::Rect{};
            AdvanceState();
            // A host that answers without the buffers it was asked for would
            // have us write through null: report it instead.
            const int w = tile.Width(), h = tile.Height();
            if (!r.inData || !r.outData || r.inRowBytes < w * planes ||
                r.outRowBytes < w * planes || (masked && (!r.maskData || r.maskRowBytes < w)))
                RaiseHostError(ps::errPlugInHostInsufficient);
            const PixelBlock source{static_cast<std::uint8_t*>(r.inData), w, h, planes,
                                    r.inRowBytes};
            const PixelBlock destination{static_cast<std::uint8_t*>(r.outData), w, h, planes,
                                         r.outRowBytes};
            if (masked)
                RenderTileMasked(
                    source, destination,
                    MaskBlock{static_cast<const std::uint8_t*>(r.maskData), w, h, r.maskRowBytes},
                    tile);
            else
                RenderTile(source, destination, tile);
            TestAbort();
            UpdateProgress(done, count);
            ++done;
        }
    }
    // The last tile stays requested: the host takes it back before Continue.
}

void TQPSFilter::RunFilter() {
    BeginRendering(false);
    if (filterRecord_->haveMask) filterRecord_->autoMask = 0;
    RunTiles();
}
