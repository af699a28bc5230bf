// CheckerboardComposite: a preview with transparency composed onto the
// pane's checkerboard before it is drawn: squares of CheckerMeasures::square
// pixels (10 at 96 DPI), white where (x / square + y / square) is even and
// light grey (192) where it is odd, in the image's own pixel coordinates
// (top-down rows). Opaque pixels are copied; others are mixed per channel,
// (value a + background (255 - a)) / 255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DisplayScale.h"

// The side of a checkerboard square; the file preview shares it.
struct CheckerMeasures {
    int square = 10;
    static CheckerMeasures At(DisplayScale s) { return {s.Px(10)}; }
};

namespace checkerboard {
constexpr std::uint8_t kLight = 255;
constexpr std::uint8_t kDark = 192;

// A square below one pixel is taken as one.
inline std::uint8_t BackgroundAt(int x, int y, int square = CheckerMeasures{}.square) {
    if (square < 1) square = 1;
    return ((x / square + y / square) % 2 == 0) ? kLight : kDark;
}

// `src` holds 4 bytes per pixel (three colour bytes, then alpha), `dst` 3;
// both `width` x `height`, rows `srcRowBytes` / `dstRowBytes` apart. The
// colour order is kept.
void Compose(const std::uint8_t* src, std::ptrdiff_t srcRowBytes, std::uint8_t* dst,
             std::ptrdiff_t dstRowBytes, int width, int height,
             const CheckerMeasures& measures = {});
}  // namespace checkerboard
