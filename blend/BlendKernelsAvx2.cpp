// AVX2 versions of the kernels for affine matrices, four pixels at a time.
// They perform the same IEEE operations as the scalar kernels, in the same
// order, so every byte matches. Table entries are gathered from the word
// table when the job has one, picture samples from the bordered picture. A
// group of four with a position the vector code does not cover (a picture
// position whose floor does not fit in 32 bits, a tiled linear position
// beyond 2^31, a radial one more than 2^20 periods out) goes through the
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

// a mod P for a >= 0 by binary long division: P doubled k times is exact,
// and so is each subtraction of it from a remainder below twice its size,
// so the result is the exact remainder, as fmod gives it. `ok` clears the
// lanes too far out for a few steps (infinities included); NaN passes through.
inline __m256d ReduceByPeriod(__m256d a, __m256d& ok) {
    const __m256d limit = _mm256_set1_pd(kRadialPeriod * 1048576.0);
    const __m256d near = _mm256_cmp_pd(a, limit, _CMP_LT_OQ);
    ok = _mm256_and_pd(ok, _mm256_or_pd(near, _mm256_cmp_pd(a, a, _CMP_UNORD_Q)));
    // Below 4P (the usual case) two fixed steps do: 2P, then P.
    const __m256d p2 = _mm256_set1_pd(2 * kRadialPeriod), p1 = _mm256_set1_pd(kRadialPeriod);
    const __m256d below4 = _mm256_cmp_pd(a, _mm256_set1_pd(4 * kRadialPeriod), _CMP_LT_OQ);
    if (_mm256_movemask_pd(_mm256_or_pd(below4, _mm256_cmp_pd(a, a, _CMP_UNORD_Q))) == 0xF) {
        __m256d r = _mm256_blendv_pd(a, _mm256_sub_pd(a, p2), _mm256_cmp_pd(a, p2, _CMP_GE_OQ));
        return _mm256_blendv_pd(r, _mm256_sub_pd(r, p1), _mm256_cmp_pd(r, p1, _CMP_GE_OQ));
    }
    const __m256d fine = _mm256_and_pd(a, near);
    __m128d top = _mm_max_pd(_mm256_castpd256_pd128(fine), _mm256_extractf128_pd(fine, 1));
    top = _mm_max_sd(top, _mm_unpackhi_pd(top, top));
    const double largest = _mm_cvtsd_f64(top);
    double step = kRadialPeriod;
    while (step * 2 <= largest) step *= 2;
    __m256d r = a;
    for (; step >= kRadialPeriod; step *= 0.5) {
        const __m256d s = _mm256_set1_pd(step);
        r = _mm256_blendv_pd(r, _mm256_sub_pd(r, s), _mm256_cmp_pd(r, s, _CMP_GE_OQ));
    }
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

// Mask values of four picture positions, read from the bordered picture so
// that the right and lower neighbours of a sample are always the next byte
// and the next row; false when a lane needs the scalar code (outside the
// range where floors fit in 32 bits, or NaN).
inline bool PictureValues(const BorderedPicture& p, __m256d x, __m256d y, bool tile, __m128i& out) {
    const __m256d bound = _mm256_set1_pd(2147483647.0), low = _mm256_set1_pd(-2147483647.0);
    const __m256d fits = _mm256_and_pd(
        _mm256_and_pd(_mm256_cmp_pd(x, bound, _CMP_LT_OQ), _mm256_cmp_pd(x, low, _CMP_GT_OQ)),
        _mm256_and_pd(_mm256_cmp_pd(y, bound, _CMP_LT_OQ), _mm256_cmp_pd(y, low, _CMP_GT_OQ)));
    if (_mm256_movemask_pd(fits) != 0xF) return false;
    const __m256d fx0 = _mm256_round_pd(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m256d fy0 = _mm256_round_pd(y, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m256d fx = _mm256_sub_pd(x, fx0), fy = _mm256_sub_pd(y, fy0);
    __m128i cols = _mm256_cvttpd_epi32(fx0), rows = _mm256_cvttpd_epi32(fy0);
    const __m128i wm1 = _mm_set1_epi32(p.width - 1), hm1 = _mm_set1_epi32(p.height - 1);
    const __m128i minusOne = _mm_set1_epi32(-1);
    if (tile) {
        // Column w - 1 and row h - 1 read the border, which repeats column
        // and row 0; anything else outside is wrapped first.
        const __m128i inside = _mm_and_si128(
            _mm_andnot_si128(_mm_cmpgt_epi32(cols, wm1), _mm_cmpgt_epi32(cols, minusOne)),
            _mm_andnot_si128(_mm_cmpgt_epi32(rows, hm1), _mm_cmpgt_epi32(rows, minusOne)));
        if (_mm_movemask_ps(_mm_castsi128_ps(inside)) != 0xF) {
            cols = _mm256_cvttpd_epi32(WholeModulo(fx0, p.width));
            rows = _mm256_cvttpd_epi32(WholeModulo(fy0, p.height));
        }
    } else {
        // Column -1 and column w repeat the edge columns, so a clamp of the
        // left sample to -1 .. w - 1 clamps both.
        cols = _mm_min_epi32(_mm_max_epi32(cols, minusOne), wm1);
        rows = _mm_min_epi32(_mm_max_epi32(rows, minusOne), hm1);
    }
    const __m128i at = _mm_add_epi32(_mm_mullo_epi32(rows, _mm_set1_epi32(p.rowBytes)), cols);
    // A word at each place: its low two bytes are the left and right samples.
    const __m128i top = _mm_i32gather_epi32(reinterpret_cast<const int*>(p.origin), at, 1);
    const __m128i bottom =
        _mm_i32gather_epi32(reinterpret_cast<const int*>(p.origin + p.rowBytes), at, 1);
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m256d a = _mm256_cvtepi32_pd(_mm_and_si128(top, byte));
    const __m256d b = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(top, 8), byte));
    const __m256d c = _mm256_cvtepi32_pd(_mm_and_si128(bottom, byte));
    const __m256d d = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(bottom, 8), byte));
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
    out = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(m), _mm_setzero_si128()),
                        _mm_set1_epi32(255));
    return true;
}

inline bool AllUnselected4(const std::uint8_t* mask) {
    std::uint32_t bytes;
    std::memcpy(&bytes, mask, 4);
    return bytes == 0;
}

// Groups of unselected pixels are copied without working out their blend.
template <BlendSource Kind, bool Masked, int Mode>
void VectorRow(const BlendRowJob& job) {
    const auto& m = job.matrix->m;
    const __m256d rowX = _mm256_set1_pd(m[0][1] * job.v), rowY = _mm256_set1_pd(m[1][1] * job.v);
    const __m256d m02 = _mm256_set1_pd(m[0][2]), m12 = _mm256_set1_pd(m[1][2]);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= job.width; i += 4) {
        const __m256d x = _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(job.mu + i), rowX), m02);
        if (Masked && AllUnselected4(job.mask + i)) {
            std::memmove(job.destination + 4 * i, job.source + 4 * i, 16);
            continue;
        }
        __m256d y = x;
        if (Kind != BlendSource::Linear)
            y = _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(job.nu + i), rowY), m12);
        __m128i values;
        if (Kind == BlendSource::Picture) {
            if (!PictureValues(job.bordered, x, y, job.tile, values)) {
                ScalarRow(job, i, 4);
                continue;
            }
        } else {
            __m128i index;
            if (!Indices<Kind>(x, y, job.tile, index)) {
                ScalarRow(job, i, 4);
                continue;
            }
            if (job.wideTable) {
                values = _mm_i32gather_epi32(job.wideTable, index, 4);
            } else {
                alignas(16) std::int32_t at[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
                values = _mm_setr_epi32(job.table[at[0]], job.table[at[1]], job.table[at[2]],
                                        job.table[at[3]]);
            }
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

// Named after its set: GCC emits DispatchRow<Kernel> as a weak symbol even for
// a kernel in an unnamed namespace, so two sets with one kernel name would
// share a single DispatchRow, whichever the linker kept.
template <BlendSource Kind, bool Masked, int Mode>
struct Avx2Kernel {
    static void Run(const BlendRowJob& job) { VectorRow<Kind, Masked, Mode>(job); }
};
}  // namespace

void BlendRowAvx2(const BlendRowJob& job) {
    DispatchRow<Avx2Kernel>(job);
}
