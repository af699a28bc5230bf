#include "MaskBounds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// The first selected byte of a row, or `width` when there is none. Unselected
// bytes are skipped eight at a time: a selection leaves most of a mask zero.
int FirstSelected(const std::uint8_t* row, int width) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t w;
        std::memcpy(&w, row + x, 8);
        if (w != 0) break;
    }
    for (; x < width; ++x)
        if (row[x] != 0) return x;
    return width;
}

// The last selected byte of a row at or after `first`, which is selected.
int LastSelected(const std::uint8_t* row, int first, int width) {
    int x = width;
    for (; x - 8 > first; x -= 8) {
        std::uint64_t w;
        std::memcpy(&w, row + x - 8, 8);
        if (w != 0) break;
    }
    for (; x > first + 1; --x)
        if (row[x - 1] != 0) return x - 1;
    return first;
}
}  // namespace

void MaskBounds::Add(const MaskBlock& mask, int left, int top) {
    if (!mask.data) return;
    const std::uint8_t* row = mask.data;
    for (int y = 0; y < mask.height; ++y, row += mask.rowBytes) {
        const int first = FirstSelected(row, mask.width);
        if (first == mask.width) continue;
        const int last = LastSelected(row, first, mask.width);
        const int iy = top + y;
        const TQRect span{left + first, iy, left + last + 1, iy + 1};
        if (!found_) {
            bounds_ = span;
            found_ = true;
        } else {
            bounds_.left = std::min(bounds_.left, span.left);
            bounds_.top = std::min(bounds_.top, span.top);
            bounds_.right = std::max(bounds_.right, span.right);
            bounds_.bottom = std::max(bounds_.bottom, span.bottom);
        }
    }
}
