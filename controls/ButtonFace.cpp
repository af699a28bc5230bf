/*
 * Recolours a packed 24-bit button bitmap against a colour scheme: one pass maps near-greys to
 * scheme colours, another builds an embossed copy one pixel wider and higher. Both give an empty
 * face when the byte count does not match width x height x 3, so every index they compute lies
 * inside the buffer. At packs a pixel as 0x00BBGGRR; Put writes such a value back.
 */
#include "ButtonFace.h"

#include <cstdlib>

namespace {

// This guard is what lets the loops below index the buffer without bounds checks.
bool WellFormed(const ButtonFacePixels& p) {
    return p.width > 0 && p.height > 0 &&
           p.bgr.size() ==
               static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3;
}

// Within 8 inclusive: a face drawn with (120, 128, 135) for its dark grey must
// still take the scheme's shadow colour.
bool Near(const std::uint8_t* px, int grey) {
    return std::abs(px[0] - grey) <= 8 && std::abs(px[1] - grey) <= 8 &&
           std::abs(px[2] - grey) <= 8;
}

bool Dark(const std::uint8_t* px) {
    // Any channel at or below 184 counts as dark, so a 192 grey is light but a 128 grey is dark.
    return px[0] <= 184 || px[1] <= 184 || px[2] <= 184;
}

void Put(std::uint8_t* px, std::uint32_t colour) {
    px[0] = static_cast<std::uint8_t>(colour >> 16);  // blue
    px[1] = static_cast<std::uint8_t>(colour >> 8);   // green
    px[2] = static_cast<std::uint8_t>(colour);        // red
}

}  // namespace

std::uint32_t ButtonFacePixels::At(int x, int y) const {
    const std::uint8_t* px = &bgr[(static_cast<std::size_t>(y) * width + x) * 3];
    return static_cast<std::uint32_t>(px[2]) | (static_cast<std::uint32_t>(px[1]) << 8) |
           (static_cast<std::uint32_t>(px[0]) << 16);
}

ButtonFacePixels NormalButtonFace(const ButtonFacePixels& source, const ColorScheme& scheme) {
    if (!WellFormed(source)) return ButtonFacePixels{};
    ButtonFacePixels out = source;
    for (std::size_t i = 0; i < out.bgr.size(); i += 3) {
        std::uint8_t* px = &out.bgr[i];
        // The three windows, 247 to 255, 184 to 200 and 120 to 136, do not overlap, so at most one
        // mapping applies to a pixel.
        if (Near(px, 255))
            Put(px, scheme.highlight);
        else if (Near(px, 192))
            Put(px, scheme.face);
        else if (Near(px, 128))
            Put(px, scheme.shadow);
    }
    return out;
}

ButtonFacePixels DisabledButtonFace(const ButtonFacePixels& source, const ColorScheme& scheme) {
    if (!WellFormed(source)) return ButtonFacePixels{};
    ButtonFacePixels out;
    out.width = source.width + 1;
    out.height = source.height + 1;
    out.bgr.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    const auto src = [&](int x, int y) {
        return &source.bgr[(static_cast<std::size_t>(y) * source.width + x) * 3];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* px = &out.bgr[(static_cast<std::size_t>(y) * out.width + x) * 3];
            // The added last row and column have no source pixel of their own, so they only test
            // the neighbour up and left. The x == 0 and y == 0 tests keep that neighbour inside
            // the source. A dark pixel at (3, 4) gives shadow at (3, 4) and highlight at (4, 5),
            // unless (4, 5) is itself dark.
            if (x < source.width && y < source.height && Dark(src(x, y)))
                Put(px, scheme.shadow);
            else if (x == 0 || y == 0 || !Dark(src(x - 1, y - 1)))
                Put(px, scheme.face);
            else
                Put(px, scheme.highlight);
        }
    return out;
}
