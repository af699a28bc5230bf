// MaskBounds: the bounding rectangle of the selected pixels of a mask,
// gathered block by block. Image pixels, right and bottom exclusive; a mask
// byte of 0 is not selected, anything else is.
#pragma once

#include "PixelBlock.h"
#include "TQRect.h"

class MaskBounds {
public:
    // Adds the selected pixels of `mask`, whose first byte is image pixel (left, top).
    void Add(const MaskBlock& mask, int left, int top);

    bool Found() const { return found_; }
    // The bounds; `empty` when no selected pixel was added.
    TQRect Rect(const TQRect& empty) const { return found_ ? bounds_ : empty; }

private:
    bool found_ = false;
    TQRect bounds_;
};
