// ImageReduction: how far a loader may shrink a picture while decoding it,
// when the picture is only going to be shown smaller than it is. Decoding
// fewer pixels is what makes a file preview or a page of thumbnails quick.
//
// Sizes are in picture pixels. Two uses:
// - ToFit(w, h): the picture will be fitted into w x h with its proportions
//   kept (a file preview). The reduced picture stays at least as large as
//   that fit on both axes.
// - ToStretch(w, h): the picture will be stretched to exactly w x h by
//   ConvertTo (a thumbnail). PNG and BMP keep exactly the pixels that stretch
//   reads, so the thumbnail is the same; a JPEG decodes at the largest of
//   libjpeg's reductions that stays at least w x h.
#pragma once

#include <cstdint>

#include "SampleGrid.h"

struct ImageReduction {
    enum class Mode { kWhole, kFit, kStretch };
    Mode mode = Mode::kWhole;
    int width = 0;
    int height = 0;

    static ImageReduction Whole() { return {}; }
    static ImageReduction ToFit(int w, int h) { return {Mode::kFit, w, h}; }
    static ImageReduction ToStretch(int w, int h) { return {Mode::kStretch, w, h}; }

    // libjpeg's scale denominator (1, 2, 4 or 8) for a picture of this size.
    int JpegDenominator(std::uint32_t pictureWidth, std::uint32_t pictureHeight) const;
    // The pixels a PNG or BMP of this size keeps; empty when it stays whole.
    SampleGrid GridFor(int pictureWidth, int pictureHeight) const;
};
