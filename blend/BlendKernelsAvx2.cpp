// AVX2 versions of the kernels for affine matrices, four pixels at
// a time. They perform the same IEEE operations as the scalar kernels, in the
// same order, so every byte matches; a group of four with a position the
// vector code does not cover (NaN, very far out when tiled) goes through the
// scalar kernel instead. Compiled with -mavx2 and called only after a
// run-time check of the processor.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "BlendKernels.h"
#include "BlendKernelsInternal.h"

namespace {
// i mod n (counted from 0, negative i counting back from n - 1) for whole
// numbers below 2^31 held in doubles: a quotient from the reciprocal, which
// may be one off, then one correction each way. Every step is exact.
inline __m256d WholeModulo(__m256d i, int n) {
    const __m256d dn = _mm256_set1_pd(n);
    const __m256d q = _mm256_round_pd(_mm256_mul_pd(i, _mm256_set1_pd(1.0 / n)),
                                      _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    __m256d r = _mm256_sub_pd(i, _mm256_mul_pd(q, dn));
    r = _mm256_blendv_pd(r, _mm256_add_pd(r, dn),
                         _mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_LT_OQ));
    r = _mm256_blendv_pd(r, _mm256_sub_pd(r, dn), _mm256_cmp_pd(r, dn, _CMP_GE_OQ));
    return r;
}

// a mod P for 0 <= a < 3P: the subtractions are exact, as in the scalar code.
// `ok` clears the lanes at or beyond 3P (and NaN).
inline __m256d ReduceByPeriod(__m256d a, __m256d& ok) {
    const __m256d p = _mm256_set1_pd(kRadialPeriod), p2 = _mm256_set1_pd(2 * kRadialPeriod);
    const __m256d p3 = _mm256_set1_pd(3 * kRadialPeriod);
    __m256d r = a;
    r = _mm256_blendv_pd(r, _mm256_sub_pd(a, p), _mm256_cmp_pd(a, p, _CMP_GE_OQ));
    r = _mm256_blendv_pd(r, _mm256_sub_pd(a, p2), _mm256_cmp_pd(a, p2, _CMP_GE_OQ));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(a, p3, _CMP_LT_OQ));
    return r;
}

// The radial tiling of one coordinate: v mod P for v >= 0, P - (-v mod P) below.
inline __m256d WrapRadial(__m256d v, __m256d& ok) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d a = _mm256_andnot_pd(sign, v);
    const __m256d r = ReduceByPeriod(a, ok);
    const __m256d negative = _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_LT_OQ);
    return _mm256_blendv_pd(r, _mm256_sub_pd(_mm256_set1_pd(kRadialPeriod), r), negative);
}

// Table indices of four positions; false when a lane needs the scalar code.
template <BlendSource Kind>
inline bool Indices(__m256d x, __m256d y, bool tile, __m128i& out) {
    if (Kind == BlendSource::Linear) {
        const __m256d zero = _mm256_setzero_pd();
        if (!tile) {
            // max returns its second operand for NaN: NaN reads entry 0.
            const __m256d c = _mm256_min_pd(_mm256_max_pd(x, zero), _mm256_set1_pd(999.0));
            out = _mm256_cvttpd_epi32(c);
            return true;
        }
        const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(x, zero, _CMP_GE_OQ),
                                             _mm256_cmp_pd(x, _mm256_set1_pd(1000.0), _CMP_LT_OQ));
        if (_mm256_movemask_pd(inside) == 0xF) {
            out = _mm256_cvttpd_epi32(x);
            return true;
        }
        const __m256d bound = _mm256_set1_pd(2147483647.0);
        const __m256d fits =
            _mm256_and_pd(_mm256_cmp_pd(x, bound, _CMP_LT_OQ),
                          _mm256_cmp_pd(x, _mm256_sub_pd(zero, bound), _CMP_GT_OQ));
        if (_mm256_movemask_pd(fits) != 0xF) return false;
        // trunc(x) mod 1000.
        const __m256d t = _mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        out = _mm256_cvttpd_epi32(WholeModulo(t, kOpacityTableSize));
        return true;
    } else {
        __m256d ok = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        if (tile) {
            x = WrapRadial(x, ok);
            y = WrapRadial(y, ok);
            if (_mm256_movemask_pd(ok) != 0xF) return false;
        }
        const __m256d c = _mm256_set1_pd(kRadialCentre);
        const __m256d dx = _mm256_sub_pd(x, c), dy = _mm256_sub_pd(y, c);
        const __m256d d =
            _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)));
        // min returns its second operand for NaN: NaN reads the last entry.
        out = _mm256_cvttpd_epi32(_mm256_min_pd(d, _mm256_set1_pd(999.0)));
        return true;
    }
}

// New alpha of four pixels from their alpha and the mask values.
template <int Mode>
inline __m128i CombineAlpha(__m128i a, __m128i m) {
    if (Mode == 1) {
        // (a * m) / 255 for products up to 65025: (p + 1 + (p >> 8)) >> 8.
        const __m128i p = _mm_mullo_epi32(a, m);
        return _mm_srli_epi32(
            _mm_add_epi32(_mm_add_epi32(p, _mm_set1_epi32(1)), _mm_srli_epi32(p, 8)), 8);
    }
    if (Mode == 2) return _mm_min_epi32(_mm_add_epi32(a, m), _mm_set1_epi32(255));
    return m;
}

// Mask values of four picture positions; false when a lane needs the scalar
// code (outside the range where floors fit in 32 bits, or NaN).
inline bool PictureValues(const GreyPicture& p, __m256d x, __m256d y, bool tile, __m128i& out) {
    const __m256d bound = _mm256_set1_pd(2147483647.0), low = _mm256_set1_pd(-2147483647.0);
    const __m256d fits = _mm256_and_pd(
        _mm256_and_pd(_mm256_cmp_pd(x, bound, _CMP_LT_OQ), _mm256_cmp_pd(x, low, _CMP_GT_OQ)),
        _mm256_and_pd(_mm256_cmp_pd(y, bound, _CMP_LT_OQ), _mm256_cmp_pd(y, low, _CMP_GT_OQ)));
    if (_mm256_movemask_pd(fits) != 0xF) return false;
    const __m256d fx0 = _mm256_round_pd(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m256d fy0 = _mm256_round_pd(y, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m256d fx = _mm256_sub_pd(x, fx0), fy = _mm256_sub_pd(y, fy0);
    alignas(16) std::int32_t c0[4], r0[4];
    __m128i cols = _mm256_cvttpd_epi32(fx0), rows = _mm256_cvttpd_epi32(fy0);
    const __m128i w = _mm_set1_epi32(p.width), h = _mm_set1_epi32(p.height);
    const __m128i wm1 = _mm_set1_epi32(p.width - 1), hm1 = _mm_set1_epi32(p.height - 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i inside = _mm_and_si128(
        _mm_and_si128(_mm_cmpgt_epi32(cols, _mm_set1_epi32(-1)), _mm_cmplt_epi32(cols, wm1)),
        _mm_and_si128(_mm_cmpgt_epi32(rows, _mm_set1_epi32(-1)), _mm_cmplt_epi32(rows, hm1)));
    __m128i c1, r1;
    if (_mm_movemask_ps(_mm_castsi128_ps(inside)) == 0xF) {
        c1 = _mm_add_epi32(cols, _mm_set1_epi32(1));
        r1 = _mm_add_epi32(rows, _mm_set1_epi32(1));
    } else if (tile) {
        // Wrapped, then the neighbour wraps at the end.
        cols = _mm256_cvttpd_epi32(WholeModulo(fx0, p.width));
        rows = _mm256_cvttpd_epi32(WholeModulo(fy0, p.height));
        c1 = _mm_add_epi32(cols, _mm_set1_epi32(1));
        c1 = _mm_andnot_si128(_mm_cmpeq_epi32(c1, w), c1);
        r1 = _mm_add_epi32(rows, _mm_set1_epi32(1));
        r1 = _mm_andnot_si128(_mm_cmpeq_epi32(r1, h), r1);
    } else {
        c1 = _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(cols, _mm_set1_epi32(1)), zero), wm1);
        r1 = _mm_min_epi32(_mm_max_epi32(_mm_add_epi32(rows, _mm_set1_epi32(1)), zero), hm1);
        cols = _mm_min_epi32(_mm_max_epi32(cols, zero), wm1);
        rows = _mm_min_epi32(_mm_max_epi32(rows, zero), hm1);
    }
    alignas(16) std::int32_t c1a[4], r1a[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(c0), cols);
    _mm_store_si128(reinterpret_cast<__m128i*>(r0), rows);
    _mm_store_si128(reinterpret_cast<__m128i*>(c1a), c1);
    _mm_store_si128(reinterpret_cast<__m128i*>(r1a), r1);
    const std::uint8_t* top[4];
    const std::uint8_t* bottom[4];
    for (int k = 0; k < 4; ++k) {
        top[k] = p.bits + std::ptrdiff_t(r0[k]) * p.rowBytes;
        bottom[k] = p.bits + std::ptrdiff_t(r1a[k]) * p.rowBytes;
    }
    const __m256d a = _mm256_cvtepi32_pd(
        _mm_setr_epi32(top[0][c0[0]], top[1][c0[1]], top[2][c0[2]], top[3][c0[3]]));
    const __m256d b = _mm256_cvtepi32_pd(
        _mm_setr_epi32(top[0][c1a[0]], top[1][c1a[1]], top[2][c1a[2]], top[3][c1a[3]]));
    const __m256d c = _mm256_cvtepi32_pd(
        _mm_setr_epi32(bottom[0][c0[0]], bottom[1][c0[1]], bottom[2][c0[2]], bottom[3][c0[3]]));
    const __m256d d = _mm256_cvtepi32_pd(
        _mm_setr_epi32(bottom[0][c1a[0]], bottom[1][c1a[1]], bottom[2][c1a[2]], bottom[3][c1a[3]]));
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d gx = _mm256_sub_pd(one, fx), gy = _mm256_sub_pd(one, fy);
    __m256d m = _mm256_mul_pd(_mm256_mul_pd(a, gx), gy);
    m = _mm256_add_pd(m, _mm256_mul_pd(_mm256_mul_pd(b, fx), gy));
    m = _mm256_add_pd(m, _mm256_mul_pd(_mm256_mul_pd(c, gx), fy));
    m = _mm256_add_pd(m, _mm256_mul_pd(_mm256_mul_pd(d, fx), fy));
    // Four equal samples give that sample, as in the scalar code.
    const __m256d equal = _mm256_and_pd(
        _mm256_and_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ), _mm256_cmp_pd(a, c, _CMP_EQ_OQ)),
        _mm256_cmp_pd(a, d, _CMP_EQ_OQ));
    m = _mm256_blendv_pd(m, a, equal);
    out = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(m), zero), _mm_set1_epi32(255));
    return true;
}

template <BlendSource Kind, bool Masked, int Mode>
void VectorRow(const BlendRowJob& job) {
    const auto& m = job.matrix->m;
    const __m256d rowX = _mm256_set1_pd(m[0][1] * job.v), rowY = _mm256_set1_pd(m[1][1] * job.v);
    const __m256d m02 = _mm256_set1_pd(m[0][2]), m12 = _mm256_set1_pd(m[1][2]);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= job.width; i += 4) {
        const __m256d x = _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(job.mu + i), rowX), m02);
        __m256d y = x;
        if (Kind != BlendSource::Linear)
            y = _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(job.nu + i), rowY), m12);
        __m128i values;
        if (Kind == BlendSource::Picture) {
            if (!PictureValues(job.picture, x, y, job.tile, values)) {
                ScalarRow(job, i, 4);
                continue;
            }
        } else {
            __m128i index;
            if (!Indices<Kind>(x, y, job.tile, index)) {
                ScalarRow(job, i, 4);
                continue;
            }
            alignas(16) std::int32_t at[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
            values = _mm_setr_epi32(job.table[at[0]], job.table[at[1]], job.table[at[2]],
                                    job.table[at[3]]);
        }
        const __m128i pixels =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(job.source + 4 * i));
        const __m128i alpha = _mm_srli_epi32(pixels, 24);
        __m128i out = _mm_or_si128(_mm_and_si128(pixels, colour),
                                   _mm_slli_epi32(CombineAlpha<Mode>(alpha, values), 24));
        if (Masked) {
            std::int32_t bytes;
            std::memcpy(&bytes, job.mask + i, 4);
            const __m128i unselected =
                _mm_cmpeq_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)), _mm_setzero_si128());
            out = _mm_blendv_epi8(out, pixels, unselected);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(job.destination + 4 * i), out);
    }
    if (i < job.width) ScalarRow(job, i, job.width - i);
}

template <BlendSource Kind, bool Masked, int Mode>
struct VectorKernel {
    static void Run(const BlendRowJob& job) { VectorRow<Kind, Masked, Mode>(job); }
};
}  // namespace

void BlendRowAvx2(const BlendRowJob& job) {
    DispatchRow<VectorKernel>(job);
}
