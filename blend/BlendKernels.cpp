#include "BlendKernels.h"

#include "BlendKernelsInternal.h"

#include <cmath>
#include <cstring>

namespace {
// Doubles inside this bound convert to 64-bit integers exactly as truncated
// or floored; beyond it (and for infinities) only the range matters.
constexpr double kIndexBound = 4503599627370496.0;  // 2^52

double Bounded(double x) {
    if (x != x) return 0.0;  // NaN
    if (x > kIndexBound) return kIndexBound;
    if (x < -kIndexBound) return -kIndexBound;
    return x;
}

// i mod n counted from 0, negative i counting back from n - 1. Indices near
// the picture need at most one step; the rest divide, in 32 bits when they fit.
std::int64_t Wrap(std::int64_t i, std::int64_t n) {
    if (i >= 0 && i < n) return i;
    if (i >= n && i < 2 * n) return i - n;
    if (i < 0 && i >= -n) return i + n;
    std::int64_t r;
    if (i > -2147483647 && i < 2147483647)
        r = std::int32_t(i) % std::int32_t(n);
    else
        r = i % n;
    return r < 0 ? r + n : r;
}

std::int64_t Clamp(std::int64_t i, std::int64_t lo, std::int64_t hi) {
    return i < lo ? lo : i > hi ? hi : i;
}

}  // namespace

[[gnu::always_inline]] inline int LinearIndexImpl(double x, bool tile) {
    if (x >= 0.0 && x < 1000.0) return int(x);
    if (x != x) return 0;
    if (!tile) return x < 0.0 ? 0 : kOpacityTableSize - 1;
    // Wrapped: trunc(x) mod 1000, negative values counting back from 999.
    if (x > -2147483648.0 && x < 2147483648.0) {
        const int i = int(x) % kOpacityTableSize;
        return i < 0 ? i + kOpacityTableSize : i;
    }
    const double r = std::fmod(std::trunc(x), 1000.0);
    if (r != r) return 0;  // infinities
    const int i = int(r);
    return i < 0 ? i + kOpacityTableSize : i;
}

namespace {
// fmod(a, P) for a >= 0. Within two periods the remainder is a subtraction
// that IEEE arithmetic performs exactly (a - P and a - 2P are representable,
// 2P being P doubled), so it equals fmod bit for bit; further out fmod itself.
inline double RemainderOfPeriod(double a) {
    if (a < kRadialPeriod) return a;
    if (a < 2 * kRadialPeriod) return a - kRadialPeriod;
    if (a < 3 * kRadialPeriod) return a - 2 * kRadialPeriod;
    return std::fmod(a, kRadialPeriod);
}

inline double WrapRadial(double v) {
    return v >= 0.0 ? RemainderOfPeriod(v) : kRadialPeriod - RemainderOfPeriod(-v);
}
}  // namespace

[[gnu::always_inline]] inline int RadialIndexImpl(double x, double y, bool tile) {
    if (tile) {
        x = WrapRadial(x);
        y = WrapRadial(y);
    }
    const double dx = x - kRadialCentre, dy = y - kRadialCentre;
    const double d = std::sqrt(dx * dx + dy * dy);
    return d < 999.0 ? int(d) : kOpacityTableSize - 1;  // NaN takes the last entry
}

// floor(v) for |v| < 2^31 without a library call: truncation, one less for
// negative fractions.
static inline int FloorToInt(double v) {
    const int i = int(v);
    return v < double(i) ? i - 1 : i;
}

constexpr double kIntBound = 2147483647.0;

[[gnu::always_inline]] inline int PictureValueImpl(const GreyPicture& p, double x, double y,
                                                   bool tile) {
    std::int64_t ix, iy;
    double fx, fy;
    if (x > -kIntBound && x < kIntBound && y > -kIntBound && y < kIntBound) {
        ix = FloorToInt(x);
        iy = FloorToInt(y);
        fx = x - double(ix);
        fy = y - double(iy);
    } else {
        x = Bounded(x);
        y = Bounded(y);
        const double fx0 = std::floor(x), fy0 = std::floor(y);
        ix = std::int64_t(fx0);
        iy = std::int64_t(fy0);
        fx = x - fx0;
        fy = y - fy0;
    }
    std::int64_t c0 = ix, c1 = ix + 1, r0 = iy, r1 = iy + 1;
    if (!(ix >= 0 && ix < p.width - 1 && iy >= 0 && iy < p.height - 1)) {
        if (tile) {
            // The neighbour of a wrapped index is the next one, wrapping at the end.
            c0 = Wrap(c0, p.width);
            c1 = c0 + 1 == p.width ? 0 : c0 + 1;
            r0 = Wrap(r0, p.height);
            r1 = r0 + 1 == p.height ? 0 : r0 + 1;
        } else {
            c0 = Clamp(c0, 0, p.width - 1), c1 = Clamp(c1, 0, p.width - 1);
            r0 = Clamp(r0, 0, p.height - 1), r1 = Clamp(r1, 0, p.height - 1);
        }
    }
    const std::uint8_t* row0 = p.bits + r0 * p.rowBytes;
    const std::uint8_t* row1 = p.bits + r1 * p.rowBytes;
    // Four equal samples give that sample: the weighted sum would land a
    // rounding error below it and truncate to one less (254 in an all-white
    // picture).
    if (row0[c0] == row0[c1] && row0[c0] == row1[c0] && row0[c0] == row1[c1]) return row0[c0];
    double m = row0[c0] * (1 - fx) * (1 - fy);
    m += row0[c1] * fx * (1 - fy);
    m += row1[c0] * (1 - fx) * fy;
    m += row1[c1] * fx * fy;
    const int value = int(m);
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

namespace {
// Position in source units of pixel i: the matrix applied to (u, v), with the
// projective division. For a third row of exactly (0, 0, 1), w is exactly 1
// for finite u and v, so the products of the first two rows with u are
// taken from the caller's arrays and the division is left out: the same bits.
template <bool Affine>
inline void Position(const BlendRowJob& job, int i, double rowX, double rowY, double& x,
                     double& y) {
    const auto& m = job.matrix->m;
    if (Affine) {
        x = job.mu[i] + rowX;
        x += m[0][2];
        y = job.nu[i] + rowY;
        y += m[1][2];
    } else {
        const BlendPoint p = job.matrix->Apply({job.u[i], job.v});
        x = p.x;
        y = p.y;
    }
}

template <BlendSource Kind>
inline int MaskValue(const BlendRowJob& job, double x, double y) {
    if (Kind == BlendSource::Linear) return job.table[LinearIndexImpl(x, job.tile)];
    if (Kind == BlendSource::Radial) return job.table[RadialIndexImpl(x, y, job.tile)];
    return PictureValueImpl(job.picture, x, y, job.tile);
}

template <int Mode>
inline std::uint8_t Combine(int alpha, int m) {
    if (Mode == 1) return std::uint8_t(alpha * m / 255);
    if (Mode == 2) return std::uint8_t(alpha + m > 255 ? 255 : alpha + m);
    return std::uint8_t(m);
}

template <BlendSource Kind, bool Masked, int Mode, bool Affine>
void Kernel(const BlendRowJob& job) {
    const std::uint8_t* src = job.source;
    std::uint8_t* dst = job.destination;
    const double rowX = job.matrix->m[0][1] * job.v;
    const double rowY = job.matrix->m[1][1] * job.v;
    for (int i = 0; i < job.width; ++i, src += 4, dst += 4) {
        // The pixel as one word: the colour bytes travel together, and
        // byte 3 (the high byte in memory order) is the alpha.
        std::uint32_t pixel;
        std::memcpy(&pixel, src, 4);
        if (!(Masked && job.mask[i] == 0)) {
            double x, y;
            Position<Affine>(job, i, rowX, rowY, x, y);
            const std::uint32_t alpha = Combine<Mode>(int(pixel >> 24), MaskValue<Kind>(job, x, y));
            pixel = (pixel & 0x00FFFFFFu) | (alpha << 24);
        }
        std::memcpy(dst, &pixel, 4);
    }
}

template <BlendSource Kind, bool Masked, int Mode>
struct ScalarKernel {
    static void Run(const BlendRowJob& job) {
        if (job.mu && job.nu && job.matrix->IsAffine())
            Kernel<Kind, Masked, Mode, true>(job);
        else
            Kernel<Kind, Masked, Mode, false>(job);
    }
};
}  // namespace

int LinearMaskIndex(double x, bool tile) {
    return LinearIndexImpl(x, tile);
}
int RadialMaskIndex(double x, double y, bool tile) {
    return RadialIndexImpl(x, y, tile);
}
int PictureMaskValue(const GreyPicture& p, double x, double y, bool tile) {
    return PictureValueImpl(p, x, y, tile);
}

namespace {
bool PictureReady(const BlendRowJob& job) {
    return job.kind != BlendSource::Picture ||
           (job.picture.bits && job.picture.width > 0 && job.picture.height > 0);
}

void ScalarBlendRow(const BlendRowJob& job) {
    if (PictureReady(job)) DispatchRow<ScalarKernel>(job);
}

KernelSet kernelSetLimit = KernelSet::Avx512;

bool CpuHas(KernelSet set) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool avx512 =
        avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    if (set == KernelSet::Avx2) return avx2;
    if (set == KernelSet::Avx512) return avx512;
#endif
    return set == KernelSet::Scalar;
}

bool Use(KernelSet set) {
    return set <= kernelSetLimit && CpuHas(set);
}

// The kernel for a row or part of one, by the widest set that can take it.
void KernelRow(const BlendRowJob& job) {
    if (PictureReady(job) && job.mu && job.nu && job.matrix->IsAffine()) {
        // Pictures need their bordered copy in both sets, gradients their
        // word table in the wider one.
        const bool picture = job.kind == BlendSource::Picture;
        if (picture && !job.bordered.origin) {
            ScalarBlendRow(job);
            return;
        }
        if ((picture || job.wideTable) && Use(KernelSet::Avx512)) {
            BlendRowAvx512(job);
            return;
        }
        if (Use(KernelSet::Avx2)) {
            BlendRowAvx2(job);
            return;
        }
    }
    ScalarBlendRow(job);
}

BlendRowJob Part(const BlendRowJob& job, int start, int count) {
    BlendRowJob part = job;
    part.source += std::ptrdiff_t(start) * 4;
    part.destination += std::ptrdiff_t(start) * 4;
    if (part.mask) part.mask += start;
    part.u += start;
    if (part.mu) part.mu += start;
    if (part.nu) part.nu += start;
    part.width = count;
    return part;
}

}  // namespace

void ScalarRow(const BlendRowJob& job, int start, int count) {
    ScalarBlendRow(Part(job, start, count));
}

bool KernelSetAvailable(KernelSet set) {
    return CpuHas(set);
}

void SetKernelSetLimit(KernelSet widest) {
    kernelSetLimit = widest;
}

void BlendRow(const BlendRowJob& job) {
    if (job.width <= 0 || !job.matrix || !PictureReady(job)) return;
    KernelRow(job);
}
