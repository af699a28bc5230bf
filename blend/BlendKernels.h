// The per-row blend kernels: for each pixel of a row, the position in source
// units, the mask value m read from the source, and m combined with the
// pixel's alpha by the blend mode. Colour bytes are copied unchanged.
//
// Positions: pixel i of the row is at (u[i], v) in the normalised preview
// region; the caller advances u and v by repeated addition. Every index into
// the table or the picture is brought into range, NaN and infinities included.
#pragma once

#include <cstdint>

#include "BlendTransform.h"

enum class BlendSource { Linear, Radial, Picture };

struct GreyPicture {
    const std::uint8_t* bits = nullptr;  // top-down rows
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowBytes = 0;
};

// The picture with a border of one sample all round (and four spare bytes
// after the last row), laid out so that the two samples of a row are always
// adjacent: column w repeats column 0 when tiled and column w - 1 when
// clamped, column -1 (read only when clamped) repeats column 0, and the rows
// likewise. `origin` is
// sample (0, 0); rows are `rowBytes` = width + 2 apart.
struct BorderedPicture {
    const std::uint8_t* origin = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowBytes = 0;
};

struct BlendRowJob {
    const std::uint8_t* source = nullptr;
    std::uint8_t* destination = nullptr;
    const std::uint8_t* mask = nullptr;  // null: unmasked kernel
    std::int32_t width = 0;
    const double* u = nullptr;   // width positions, the same for every row
    const double* mu = nullptr;  // m00 * u[i] and m10 * u[i], for affine matrices
    const double* nu = nullptr;
    double v = 0;
    const BlendTransform* matrix = nullptr;
    BlendSource kind = BlendSource::Linear;
    const std::uint8_t* table = nullptr;      // 1000 entries, for the gradients
    const std::int32_t* wideTable = nullptr;  // the same entries as words, for gathers
    GreyPicture picture;
    BorderedPicture bordered;  // optional; the vector picture kernels need it
    bool tile = false;
    std::int32_t mode = 0;  // 0 Replace, 1 Multiply, 2 Add; others as Replace
};

// With a mask, the vector kernels copy groups of unselected pixels without
// working out their blend.
void BlendRow(const BlendRowJob& job);

// The kernel sets, narrowest first. The widest one the processor has is used
// unless a test caps it, to hold each narrower set to the same results.
enum class KernelSet { Scalar, Avx2, Avx512 };
bool KernelSetAvailable(KernelSet set);
void SetKernelSetLimit(KernelSet widest);

// Mask values from positions in source units; exposed for tests.
int LinearMaskIndex(double x, bool tile);
int RadialMaskIndex(double x, double y, bool tile);
int PictureMaskValue(const GreyPicture& picture, double x, double y, bool tile);

// Radial geometry: the period of tiling and the centre, in source units.
constexpr double kRadialPeriod = 1414.213562373095;
constexpr double kRadialCentre = 707.1067811865476;
constexpr int kOpacityTableSize = 1000;
