#include "UnreadableMarker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "TQDIBBuffer.h"

namespace {
void Put(TQDIBBuffer& buffer, int x, int y, TQColour c) {
    if (x < 0 || y < 0 || x >= buffer.Width() || y >= buffer.Rows()) return;
    unsigned char* p = buffer.RowAddress(y) + std::size_t(x) * std::size_t(buffer.BitCount() / 8);
    p[0] = std::uint8_t(BlueOf(c));
    p[1] = std::uint8_t(GreenOf(c));
    p[2] = std::uint8_t(RedOf(c));
    if (buffer.BitCount() == 32) p[3] = 255;
}

// A line two pixels wide from (x0, y0) to (x1, y1), one step per pixel of the
// longer side so it has no gaps; the second pixel keeps it visible at 49 x 49.
void Line(TQDIBBuffer& buffer, int x0, int y0, int x1, int y1, TQColour c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int t = 0; t <= steps; ++t) {
        const int x =
            steps ? x0 + int((std::int64_t(2) * t * (x1 - x0) + steps) / (2 * steps)) : x0;
        const int y =
            steps ? y0 + int((std::int64_t(2) * t * (y1 - y0) + steps) / (2 * steps)) : y0;
        Put(buffer, x, y, c);
        Put(buffer, x + 1, y, c);
    }
}
}  // namespace

bool DrawUnreadableMarker(TQDIBBuffer& buffer) {
    const int bits = buffer.BitCount();
    if (buffer.IsEmpty() || (bits != 24 && bits != 32)) return false;
    const int w = buffer.Width(), h = buffer.Rows();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(buffer, x, y, kUnreadableBackground);
    Line(buffer, 0, 0, w - 1, h - 1, kUnreadableCross);
    Line(buffer, w - 1, 0, 0, h - 1, kUnreadableCross);
    for (int x = 0; x < w; ++x) {
        Put(buffer, x, 0, kUnreadableBorder);
        Put(buffer, x, h - 1, kUnreadableBorder);
    }
    for (int y = 0; y < h; ++y) {
        Put(buffer, 0, y, kUnreadableBorder);
        Put(buffer, w - 1, y, kUnreadableBorder);
    }
    return true;
}
