/*
 * Works only on numbers and image rows. SchemeRamp builds its 256 colours through ColourRamp,
 * which uses RampSegments for the segment lengths. BuildFromTexture uses that ramp to turn an
 * 8-bit texture into a 24-bit background. TileToCover then grows the background, BlendOverlay
 * mixes an overlay into it, and ForEachTile yields clipped destination and source offsets for
 * drawing the result.
 */
#include "DialogBackground.h"

#include <algorithm>
#include <cstring>

namespace background {
namespace {
using i64 = std::int64_t;

std::uint32_t Channel(std::uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// Interpolates the three low bytes separately and leaves the top byte zero. k runs from 0 to m - 1
// in ColourRamp, so k = 0 gives `start` exactly and `end` itself first appears as entry 0 of the
// next segment.
std::uint32_t Mix(std::uint32_t start, std::uint32_t end, std::int32_t k, std::int32_t m) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const i64 c = (i64(Channel(start, shift)) * (m - k) + i64(Channel(end, shift)) * k) / m;
        result |= std::uint32_t(c) << shift;
    }
    return result;
}

// The first position of a tiling of step `size` phased by `origin`, at or
// before `start`.
i64 FirstTile(std::int32_t start, std::int32_t origin, std::int32_t size) {
    // The % keeps the sign of `origin`. With size 10, origin 3 gives phase -7, so tiles start 7
    // pixels before `start`. Origin -3 gives -3, and origin 10 gives 0, which starts at `start`.
    std::int32_t phase = origin % size;
    if (phase > 0) phase -= size;
    return i64(start) + phase;
}
}  // namespace

std::vector<std::int32_t> RampSegments(const std::vector<RampStop>& stops, std::int32_t entries) {
    std::vector<std::int32_t> lengths;
    std::int32_t begin = 0;
    const std::size_t n = stops.size();
    for (std::size_t i = 0; i <= n; ++i) {
        // For SchemeRamp (256 entries, positions 0, 85, 170, 255) the ends are 0, 85, 170, 256 and
        // then 256. The lengths are 0, 85, 85, 86, 0, so the two flat end segments are empty.
        std::int32_t end = i == n ? entries : std::int32_t(i64(entries) * stops[i].position / 255);
        // Clamping also keeps every end at or below `entries`, so the lengths add up to exactly
        // `entries`, which is what ColourRamp reserves.
        end = std::clamp(end, begin, entries);
        lengths.push_back(end - begin);
        begin = end;
    }
    return lengths;
}

std::vector<std::uint32_t> ColourRamp(const std::vector<RampStop>& stops, std::int32_t entries) {
    std::vector<std::uint32_t> ramp;
    if (stops.empty() || entries <= 0) return ramp;
    const std::vector<std::int32_t> lengths = RampSegments(stops, entries);
    const std::size_t n = stops.size();
    ramp.reserve(std::size_t(entries));
    for (std::size_t i = 0; i <= n; ++i) {
        // Segment 0 uses the first stop at both ends and segment n uses the last stop at both
        // ends, so both are flat. Segment i in between runs from stop i - 1 to stop i.
        const std::uint32_t start = stops[i == 0 ? 0 : i - 1].colour;
        const std::uint32_t end = stops[i == n ? n - 1 : i].colour;
        const std::int32_t m = lengths[i];
        for (std::int32_t k = 0; k < m; ++k) ramp.push_back(Mix(start, end, k, m));
    }
    return ramp;
}

std::vector<std::uint32_t> SchemeRamp(const ColorScheme& s) {
    return ColourRamp({{s.darkShadow, 0}, {s.shadow, 85}, {s.face, 170}, {s.highlight, 255}}, 256);
}

bool BuildFromTexture(const TQImage2& texture, const ColorScheme& scheme, TQImage2& out) {
    const int bits = texture.BitCount();
    // Only these two depths are accepted; the check comes before anything is allocated.
    if (bits != 8 && bits != 24) return false;
    const int width = texture.Width(), rows = texture.Rows();
    TQImage2 made;
    if (!made.Create(width, rows, 24, nullptr)) return false;
    if (bits == 24) {
        for (int y = 0; y < rows; ++y)
            std::memcpy(made.RowAddress(y), texture.RowAddress(y), std::size_t(width) * 3);
    } else {
        const std::vector<std::uint32_t> ramp = SchemeRamp(scheme);
        for (int y = 0; y < rows; ++y) {
            const unsigned char* s = texture.RowAddress(y);
            unsigned char* d = made.RowAddress(y);
            for (int x = 0; x < width; ++x, d += 3) {
                // Each index byte is 0..255, so it always falls inside the 256-entry ramp. Bits
                // 16..23 of a 0x00BBGGRR colour are blue, which goes first in the row.
                const std::uint32_t c = ramp[s[x]];
                d[0] = std::uint8_t(Channel(c, 16));
                d[1] = std::uint8_t(Channel(c, 8));
                d[2] = std::uint8_t(Channel(c, 0));
            }
        }
    }
    out.AttachInfo(made.DetachInfo());
    // The result is always an opaque 24-bit image, so any alpha flag or transparent colour the old
    // `out` had is cleared.
    out.SetHasAlpha(false);
    out.SetTransparentColour(kNoColour);
    return true;
}

bool TileToCover(TQImage2& back, std::int32_t width, std::int32_t height) {
    const int w = back.Width(), h = back.Rows();
    if (back.BitCount() != 24 || w <= 0 || h <= 0) return false;
    // A background that already covers the size is kept unchanged, even if it is larger than
    // needed.
    if (width <= w && height <= h) return true;
    // Example: an image 100 wide and a width of 250 give 3 copies, so the result is 300 wide. The
    // max keeps at least one copy when the requested size is zero or negative.
    const i64 copiesX = std::max<i64>(1, (i64(width) + w - 1) / w);
    const i64 copiesY = std::max<i64>(1, (i64(height) + h - 1) / h);
    TQImage2 made;
    if (!made.Create(int(copiesX * w), int(copiesY * h), 24, nullptr)) return false;
    for (int y = 0; y < made.Rows(); ++y) {
        // Row y of the result repeats source row y % h, and each row is copied copiesX times side
        // by side.
        const unsigned char* s = back.RowAddress(y % h);
        unsigned char* d = made.RowAddress(y);
        for (i64 k = 0; k < copiesX; ++k, d += std::size_t(w) * 3)
            std::memcpy(d, s, std::size_t(w) * 3);
    }
    back.AttachInfo(made.DetachInfo());
    return true;
}

void BlendOverlay(TQImage2& back, const TQImage2& overlay) {
    // Pixels outside the common rectangle keep their background value.
    if (back.BitCount() != 24 || overlay.BitCount() != 32) return;
    const int width = std::min(back.Width(), overlay.Width());
    const int rows = std::min(back.Rows(), overlay.Rows());
    for (int y = 0; y < rows; ++y) {
        unsigned char* d = back.RowAddress(y);
        const unsigned char* o = overlay.RowAddress(y);
        for (int x = 0; x < width; ++x, d += 3, o += 4) {
            const unsigned a = o[3];
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((a * o[c] + (255 - a) * d[c]) / 255);
        }
    }
}

void ForEachTile(const TQRect& area, std::int32_t originX, std::int32_t originY, std::int32_t width,
                 std::int32_t height, const std::function<void(const Tile&)>& visit) {
    if (width <= 0 || height <= 0 || area.IsEmpty()) return;
    // 64-bit positions keep y + height and x + width from overflowing near the int32 limits.
    for (i64 y = FirstTile(area.top, originY, height); y < area.bottom; y += height) {
        const i64 top = std::max<i64>(y, area.top), bottom = std::min<i64>(y + height, area.bottom);
        for (i64 x = FirstTile(area.left, originX, width); x < area.right; x += width) {
            const i64 left = std::max<i64>(x, area.left),
                      right = std::min<i64>(x + width, area.right);
            // The source offset is how far the clipped tile starts inside the image. Example:
            // area.left 0, originX 3, width 10 gives x = -7. The first tile covers 0..3 and shows
            // source column 7; the next covers 3..13 from column 0.
            visit(Tile{TQRect{std::int32_t(left), std::int32_t(top), std::int32_t(right),
                              std::int32_t(bottom)},
                       std::int32_t(left - x), std::int32_t(top - y)});
        }
    }
}

}  // namespace background
