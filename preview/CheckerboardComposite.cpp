/*
 * Walks both images row by row, reading four bytes and writing three per pixel. A fully opaque
 * pixel is copied as is; any other is blended over the checkerboard shade at its own coordinates.
 */
#include "CheckerboardComposite.h"

namespace checkerboard {
void Compose(const std::uint8_t* src, std::ptrdiff_t srcRowBytes, std::uint8_t* dst,
             std::ptrdiff_t dstRowBytes, int width, int height, const CheckerMeasures& measures) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = src + y * srcRowBytes;
        std::uint8_t* d = dst + y * dstRowBytes;
        for (int x = 0; x < width; ++x, s += 4, d += 3) {
            const unsigned a = s[3];
            if (a == 255) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            const unsigned b = BackgroundAt(x, y, measures.square);
            // Example: value 200 with alpha 128 over a light square gives (200*128 + 255*127) /
            // 255 = 57985 / 255 = 227.
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((s[c] * a + b * (255 - a)) / 255);
        }
    }
}
}  // namespace checkerboard
