// AVX-512 versions of the kernels for affine matrices, eight pixels at a
// time: the same IEEE operations as the scalar kernels, in the same order, so
// every byte matches. Table entries come from the word table and picture
// samples from the bordered picture, both by gathers, which beat eight
// scalar loads on the processors measured. A group of eight with a position
// the vector code does not cover (as for AVX2: a picture floor beyond 32
// bits, a tiled linear position beyond 2^31, a radial one more than 2^20
// periods out) goes through the scalar kernel instead. Compiled with the
// AVX-512 F, BW, DQ and VL options and called only after a run-time check.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "BlendKernels.h"
#include "BlendKernelsInternal.h"

namespace {
constexpr int kFloor = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
constexpr int kTrunc = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;

// i mod n (counted from 0, negative i counting back from n - 1) for whole
// numbers below 2^31 held in doubles: a quotient from the reciprocal, which
// may be one off, then one correction each way. Every step is exact.
inline __m512d WholeModulo(__m512d i, int n) {
    const __m512d dn = _mm512_set1_pd(n);
    const __m512d q = _mm512_roundscale_pd(_mm512_mul_pd(i, _mm512_set1_pd(1.0 / n)), kFloor);
    __m512d r = _mm512_sub_pd(i, _mm512_mul_pd(q, dn));
    r = _mm512_mask_add_pd(r, _mm512_cmp_pd_mask(r, _mm512_setzero_pd(), _CMP_LT_OQ), r, dn);
    r = _mm512_mask_sub_pd(r, _mm512_cmp_pd_mask(r, dn, _CMP_GE_OQ), r, dn);
    return r;
}

// Lanes strictly between -2^31 and 2^31 (NaN is not).
inline __mmask8 Fits(__m512d v) {
    return _mm512_cmp_pd_mask(v, _mm512_set1_pd(2147483647.0), _CMP_LT_OQ) &
           _mm512_cmp_pd_mask(v, _mm512_set1_pd(-2147483647.0), _CMP_GT_OQ);
}

// a mod P for a >= 0 by binary long division, as in the AVX2 kernels: each
// subtraction of P doubled k times from a remainder below twice that is
// exact, so the result is fmod's. `ok` clears lanes too far out for a few
// steps (infinities included); NaN passes through and reads the last entry.
inline __m512d ReduceByPeriod(__m512d a, __mmask8& ok) {
    const __mmask8 near =
        _mm512_cmp_pd_mask(a, _mm512_set1_pd(kRadialPeriod * 1048576.0), _CMP_LT_OQ);
    ok &= near | _mm512_cmp_pd_mask(a, a, _CMP_UNORD_Q);
    // Below 4P (the usual case) two fixed steps do: 2P, then P.
    const __m512d p2 = _mm512_set1_pd(2 * kRadialPeriod), p1 = _mm512_set1_pd(kRadialPeriod);
    const __mmask8 below4 = _mm512_cmp_pd_mask(a, _mm512_set1_pd(4 * kRadialPeriod), _CMP_LT_OQ) |
                            _mm512_cmp_pd_mask(a, a, _CMP_UNORD_Q);
    if (below4 == 0xFF) {
        const __m512d r = _mm512_mask_sub_pd(a, _mm512_cmp_pd_mask(a, p2, _CMP_GE_OQ), a, p2);
        return _mm512_mask_sub_pd(r, _mm512_cmp_pd_mask(r, p1, _CMP_GE_OQ), r, p1);
    }
    const double largest = _mm512_reduce_max_pd(_mm512_maskz_mov_pd(near, a));
    double step = kRadialPeriod;
    while (step * 2 <= largest) step *= 2;
    __m512d r = a;
    for (; step >= kRadialPeriod; step *= 0.5) {
        const __m512d s = _mm512_set1_pd(step);
        r = _mm512_mask_sub_pd(r, _mm512_cmp_pd_mask(r, s, _CMP_GE_OQ), r, s);
    }
    return r;
}

// The radial tiling of one coordinate: v mod P for v >= 0, P - (-v mod P) below.
inline __m512d WrapRadial(__m512d v, __mmask8& ok) {
    const __m512d a = _mm512_abs_pd(v);
    const __m512d r = ReduceByPeriod(a, ok);
    const __mmask8 negative = _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_LT_OQ);
    return _mm512_mask_sub_pd(r, negative, _mm512_set1_pd(kRadialPeriod), r);
}

// Table indices of eight positions; false when a lane needs the scalar code.
template <BlendSource Kind>
inline bool Indices(__m512d x, __m512d y, bool tile, __m256i& out) {
    const __m512d zero = _mm512_setzero_pd();
    if (Kind == BlendSource::Linear) {
        if (!tile) {
            // max returns its second operand for NaN: NaN reads entry 0.
            out = _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_max_pd(x, zero), _mm512_set1_pd(999.0)));
            return true;
        }
        const __mmask8 inside = _mm512_cmp_pd_mask(x, zero, _CMP_GE_OQ) &
                                _mm512_cmp_pd_mask(x, _mm512_set1_pd(1000.0), _CMP_LT_OQ);
        if (inside == 0xFF) {
            out = _mm512_cvttpd_epi32(x);
            return true;
        }
        if (Fits(x) != 0xFF) return false;
        out = _mm512_cvttpd_epi32(WholeModulo(_mm512_roundscale_pd(x, kTrunc), kOpacityTableSize));
        return true;
    } else {
        __mmask8 ok = 0xFF;
        if (tile) {
            x = WrapRadial(x, ok);
            y = WrapRadial(y, ok);
            if (ok != 0xFF) return false;
        }
        const __m512d c = _mm512_set1_pd(kRadialCentre);
        const __m512d dx = _mm512_sub_pd(x, c), dy = _mm512_sub_pd(y, c);
        const __m512d d =
            _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)));
        // min returns its second operand for NaN: NaN reads the last entry.
        out = _mm512_cvttpd_epi32(_mm512_min_pd(d, _mm512_set1_pd(999.0)));
        return true;
    }
}

// Mask values of eight picture positions from the bordered picture: the
// right and lower neighbours of a sample are the next byte and the next row.
inline bool PictureValues(const BorderedPicture& p, __m512d x, __m512d y, bool tile, __m256i& out) {
    if ((Fits(x) & Fits(y)) != 0xFF) return false;
    const __m512d fx0 = _mm512_roundscale_pd(x, kFloor), fy0 = _mm512_roundscale_pd(y, kFloor);
    const __m512d fx = _mm512_sub_pd(x, fx0), fy = _mm512_sub_pd(y, fy0);
    __m256i cols = _mm512_cvttpd_epi32(fx0), rows = _mm512_cvttpd_epi32(fy0);
    const __m256i wm1 = _mm256_set1_epi32(p.width - 1), hm1 = _mm256_set1_epi32(p.height - 1);
    const __m256i minusOne = _mm256_set1_epi32(-1);
    if (tile) {
        // Column w - 1 and row h - 1 read the border, which repeats column
        // and row 0; anything else outside is wrapped first.
        const __mmask8 inside =
            _mm256_cmpgt_epi32_mask(cols, minusOne) & _mm256_cmple_epi32_mask(cols, wm1) &
            _mm256_cmpgt_epi32_mask(rows, minusOne) & _mm256_cmple_epi32_mask(rows, hm1);
        if (inside != 0xFF) {
            cols = _mm512_cvttpd_epi32(WholeModulo(fx0, p.width));
            rows = _mm512_cvttpd_epi32(WholeModulo(fy0, p.height));
        }
    } else {
        // Column -1 and column w repeat the edge columns, so a clamp of the
        // left sample to -1 .. w - 1 clamps both.
        cols = _mm256_min_epi32(_mm256_max_epi32(cols, minusOne), wm1);
        rows = _mm256_min_epi32(_mm256_max_epi32(rows, minusOne), hm1);
    }
    const __m256i at =
        _mm256_add_epi32(_mm256_mullo_epi32(rows, _mm256_set1_epi32(p.rowBytes)), cols);
    // A word at each place: its low two bytes are the left and right samples.
    const __m256i top = _mm256_i32gather_epi32(reinterpret_cast<const int*>(p.origin), at, 1);
    const __m256i bottom =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(p.origin + p.rowBytes), at, 1);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m512d a = _mm512_cvtepi32_pd(_mm256_and_si256(top, byte));
    const __m512d b = _mm512_cvtepi32_pd(_mm256_and_si256(_mm256_srli_epi32(top, 8), byte));
    const __m512d c = _mm512_cvtepi32_pd(_mm256_and_si256(bottom, byte));
    const __m512d d = _mm512_cvtepi32_pd(_mm256_and_si256(_mm256_srli_epi32(bottom, 8), byte));
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d gx = _mm512_sub_pd(one, fx), gy = _mm512_sub_pd(one, fy);
    __m512d m = _mm512_mul_pd(_mm512_mul_pd(a, gx), gy);
    m = _mm512_add_pd(m, _mm512_mul_pd(_mm512_mul_pd(b, fx), gy));
    m = _mm512_add_pd(m, _mm512_mul_pd(_mm512_mul_pd(c, gx), fy));
    m = _mm512_add_pd(m, _mm512_mul_pd(_mm512_mul_pd(d, fx), fy));
    // Four equal samples give that sample, as in the scalar code.
    const __mmask8 equal = _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ) &
                           _mm512_cmp_pd_mask(a, c, _CMP_EQ_OQ) &
                           _mm512_cmp_pd_mask(a, d, _CMP_EQ_OQ);
    m = _mm512_mask_mov_pd(m, equal, a);
    out = _mm256_min_epi32(_mm256_max_epi32(_mm512_cvttpd_epi32(m), _mm256_setzero_si256()),
                           _mm256_set1_epi32(255));
    return true;
}

// New alpha of eight pixels from their alpha and the mask values.
template <int Mode>
inline __m256i CombineAlpha(__m256i a, __m256i m) {
    if (Mode == 1) {
        // (a * m) / 255 for products up to 65025: (p + 1 + (p >> 8)) >> 8.
        const __m256i p = _mm256_mullo_epi32(a, m);
        return _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_add_epi32(p, _mm256_set1_epi32(1)), _mm256_srli_epi32(p, 8)),
            8);
    }
    if (Mode == 2) return _mm256_min_epi32(_mm256_add_epi32(a, m), _mm256_set1_epi32(255));
    return m;
}

inline bool AllUnselected8(const std::uint8_t* mask) {
    std::uint64_t bytes;
    std::memcpy(&bytes, mask, 8);
    return bytes == 0;
}

// Groups of unselected pixels are copied without working out their blend.
template <BlendSource Kind, bool Masked, int Mode>
void VectorRow(const BlendRowJob& job) {
    const auto& mx = job.matrix->m;
    const __m512d rowX = _mm512_set1_pd(mx[0][1] * job.v);
    const __m512d rowY = _mm512_set1_pd(mx[1][1] * job.v);
    const __m512d m02 = _mm512_set1_pd(mx[0][2]), m12 = _mm512_set1_pd(mx[1][2]);
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= job.width; i += 8) {
        const __m512d x = _mm512_add_pd(_mm512_add_pd(_mm512_loadu_pd(job.mu + i), rowX), m02);
        if (Masked && AllUnselected8(job.mask + i)) {
            std::memmove(job.destination + 4 * i, job.source + 4 * i, 32);
            continue;
        }
        __m512d y = x;
        if (Kind != BlendSource::Linear)
            y = _mm512_add_pd(_mm512_add_pd(_mm512_loadu_pd(job.nu + i), rowY), m12);
        __m256i values;
        if (Kind == BlendSource::Picture) {
            if (!PictureValues(job.bordered, x, y, job.tile, values)) {
                ScalarRow(job, i, 8);
                continue;
            }
        } else {
            __m256i index;
            if (!Indices<Kind>(x, y, job.tile, index)) {
                ScalarRow(job, i, 8);
                continue;
            }
            values = _mm256_i32gather_epi32(job.wideTable, index, 4);
        }
        const __m256i pixels =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(job.source + 4 * i));
        __m256i out = _mm256_or_si256(
            _mm256_and_si256(pixels, colour),
            _mm256_slli_epi32(CombineAlpha<Mode>(_mm256_srli_epi32(pixels, 24), values), 24));
        if (Masked) {
            const __m256i bytes = _mm256_cvtepu8_epi32(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(job.mask + i)));
            out = _mm256_mask_mov_epi32(out, _mm256_cmpeq_epi32_mask(bytes, _mm256_setzero_si256()),
                                        pixels);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(job.destination + 4 * i), out);
    }
    if (i < job.width) ScalarRow(job, i, job.width - i);
}

// Named after its set: GCC emits DispatchRow<Kernel> as a weak symbol even for
// a kernel in an unnamed namespace, so two sets with one kernel name would
// share a single DispatchRow, whichever the linker kept.
template <BlendSource Kind, bool Masked, int Mode>
struct Avx512Kernel {
    static void Run(const BlendRowJob& job) { VectorRow<Kind, Masked, Mode>(job); }
};
}  // namespace

void BlendRowAvx512(const BlendRowJob& job) {
    DispatchRow<Avx512Kernel>(job);
}
