// Descriptions of the blocks the renderers read and write. Pixels are 4 bytes:
// three colour bytes (host tiles R, G, B; preview images B, G, R: treated
// alike) and the alpha byte the blend rewrites. Rows are `rowBytes` apart.
#pragma once

#include <cstdint>

struct PixelBlock {
    std::uint8_t* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t planes = 0;  // the renderers need 4
    std::int32_t rowBytes = 0;
};

// The host's selection mask for the same area: one byte per pixel, 0 not
// selected, anything else selected.
struct MaskBlock {
    const std::uint8_t* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowBytes = 0;
};
