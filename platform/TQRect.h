// Rectangle in image pixels: left, top, right, bottom as signed 32-bit values,
// right and bottom exclusive. The host's own rectangles are the 16-bit ps::Rect.
#pragma once

#include <cstdint>

struct TQRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const TQRect& a, const TQRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const TQRect& a, const TQRect& b) { return !(a == b); }
};
