#include "MaskBounds.h"

#include <algorithm>

void MaskBounds::Add(const MaskBlock& mask, int left, int top) {
    if (!mask.data) return;
    const std::uint8_t* row = mask.data;
    for (int y = 0; y < mask.height; ++y, row += mask.rowBytes) {
        for (int x = 0; x < mask.width; ++x) {
            if (row[x] == 0) continue;
            const int ix = left + x, iy = top + y;
            if (!found_) {
                bounds_ = {ix, iy, ix + 1, iy + 1};
                found_ = true;
            } else {
                bounds_.left = std::min(bounds_.left, ix);
                bounds_.top = std::min(bounds_.top, iy);
                bounds_.right = std::max(bounds_.right, ix + 1);
                bounds_.bottom = std::max(bounds_.bottom, iy + 1);
            }
        }
    }
}
