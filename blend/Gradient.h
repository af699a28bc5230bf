// Gradient: up to 16 handles, each a position along the blend and an opacity.
// Plain data stored inside the parameter record; positions and opacities are
// fractions (0.0 .. 1.0).
#pragma once

#include <cstdint>

struct GradientHandle {
    double position;
    double opacity;
};

struct Gradient {
    static constexpr int kMaxHandles = 16;

    std::int32_t handleCount;
    GradientHandle handles[kMaxHandles];
};
