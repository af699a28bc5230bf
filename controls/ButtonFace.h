// The two faces a bitmap button prepares from its bitmap: the normal face,
// whose light grey, white and dark grey take the colour scheme's face,
// highlight and shadow colours, and the disabled face, an embossed copy one
// pixel wider and higher. Pixels are 24-bit blue, green, red, rows top-down
// and tightly packed (3 x width bytes per row).
#pragma once

#include <cstdint>
#include <vector>

#include "ColorScheme.h"

struct ButtonFacePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;  // width x height x 3, or empty

    // The pixel as a colour value 0x00BBGGRR; (x, y) must lie inside.
    std::uint32_t At(int x, int y) const;
};

// A pixel counts as a grey when all three channels lie within 8 of it
// (|c - g| <= 8): 255 takes `highlight`, 192 `face`, 128 `shadow`; other
// pixels are kept.
ButtonFacePixels NormalButtonFace(const ButtonFacePixels& source, const ColorScheme& scheme);

// (width + 1) x (height + 1): a source pixel with any channel at or below 184
// becomes `shadow`; elsewhere the first row and column, and pixels whose
// source neighbour one up and one left is light, take `face`; the rest
// `highlight`. Dark strokes thus show in shadow with a highlight copy one pixel
// right and down. An empty source (or a malformed one, whose pixel bytes do not
// match its size) gives an empty face.
ButtonFacePixels DisabledButtonFace(const ButtonFacePixels& source, const ColorScheme& scheme);
