// CheckerboardComposite: a preview with transparency composed onto the
// pane's checkerboard before it is drawn: 10 x 10 pixel squares, white where
// (x / 10 + y / 10) is even and light grey (192) where it is odd, in the
// image's own pixel coordinates (top-down rows). Opaque pixels are copied;
// others are mixed per channel, (value a + background (255 - a)) / 255.
#pragma once

#include <cstddef>
#include <cstdint>

namespace checkerboard {
constexpr int kSquare = 10;
constexpr std::uint8_t kLight = 255;
constexpr std::uint8_t kDark = 192;

inline std::uint8_t BackgroundAt(int x, int y) {
    return ((x / kSquare + y / kSquare) % 2 == 0) ? kLight : kDark;
}

// `src` holds 4 bytes per pixel (three colour bytes, then alpha), `dst` 3;
// both `width` x `height`, rows `srcRowBytes` / `dstRowBytes` apart. The
// colour order is kept.
void Compose(const std::uint8_t* src, std::ptrdiff_t srcRowBytes, std::uint8_t* dst,
             std::ptrdiff_t dstRowBytes, int width, int height);
}  // namespace checkerboard
