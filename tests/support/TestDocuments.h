// Documents for host-driven tests: interleaved RGBA (or RGB) pixels in a
// pattern where neighbouring bytes differ.
#pragma once

#include <cstdint>

#include "HostImage.h"

inline HostImage PatternImage(int w, int h, int planes = 4) {
    HostImage img{w, h, planes, {}};
    img.pixels.resize(std::size_t(w) * h * planes);
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = std::uint8_t(i * 7 + i / 13);
    return img;
}
