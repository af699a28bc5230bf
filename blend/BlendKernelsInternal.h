// Shared between the scalar kernels and their vector versions.
#pragma once

#include <type_traits>

#include "BlendKernels.h"

// The scalar kernel over pixels start .. start + count - 1 of the job's row.
void ScalarRow(const BlendRowJob& job, int start, int count);
// The vector kernels, for affine matrices only. The AVX-512 set also needs
// the word table and the bordered picture.
void BlendRowAvx2(const BlendRowJob& job);
void BlendRowAvx512(const BlendRowJob& job);

// Picks the instantiation of `Kernel<Kind, Masked, Mode>::Run` for a row:
// kernels are compiled per source, mask use and blend mode, so that none of
// these is tested per pixel. Modes other than 1 and 2 run as Replace (0).
template <template <BlendSource, bool, int> class Kernel>
void DispatchRow(const BlendRowJob& job) {
    auto byMode = [&job](auto kind, auto masked) {
        constexpr BlendSource k = decltype(kind)::value;
        constexpr bool m = decltype(masked)::value;
        switch (job.mode) {
            case 1: Kernel<k, m, 1>::Run(job); break;
            case 2: Kernel<k, m, 2>::Run(job); break;
            default: Kernel<k, m, 0>::Run(job); break;
        }
    };
    auto byMask = [&](auto kind) {
        if (job.mask)
            byMode(kind, std::true_type{});
        else
            byMode(kind, std::false_type{});
    };
    switch (job.kind) {
        case BlendSource::Linear:
            byMask(std::integral_constant<BlendSource, BlendSource::Linear>{});
            break;
        case BlendSource::Radial:
            byMask(std::integral_constant<BlendSource, BlendSource::Radial>{});
            break;
        case BlendSource::Picture:
            byMask(std::integral_constant<BlendSource, BlendSource::Picture>{});
            break;
    }
}
