// What a filter run must produce, computed without the host: the engine
// renders the input with the record over the region in the run's 128-pixel
// tiles, with the blend picture and the selection mask when there are any.
// Shared by the tests that check a whole run's output image.
#pragma once

#include <algorithm>

#include "BlendEngine.h"
#include "BlendParameters.h"
#include "HostImage.h"
#include "TQImage2.h"

inline HostImage RenderLikeTheRun(const HostImage& input, const BlendParameters& p,
                                  const TQRect& region, const TQImage2* picture = nullptr,
                                  const HostImage* mask = nullptr) {
    HostImage in = input, out = input;
    BlendEngine engine;
    engine.Prepare(p, region, picture);
    constexpr int kTile = 128;
    const int stride = input.width * 4;
    for (int top = region.top; top < region.bottom; top += kTile)
        for (int left = region.left; left < region.right; left += kTile) {
            const TQRect tile{left, top, std::min(left + kTile, region.right),
                              std::min(top + kTile, region.bottom)};
            const PixelBlock source{in.Row(top) + left * 4, tile.Width(), tile.Height(), 4, stride};
            const PixelBlock destination{out.Row(top) + left * 4, tile.Width(), tile.Height(), 4,
                                         stride};
            const MaskBlock m{mask ? mask->Row(top) + left : nullptr, tile.Width(), tile.Height(),
                              input.width};
            engine.Render(source, destination, mask ? &m : nullptr, tile);
        }
    return out;
}
