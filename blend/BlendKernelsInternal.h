// Shared between the scalar kernels and their vector versions.
#pragma once

#include "BlendKernels.h"

// The scalar kernel over pixels start .. start + count - 1 of the job's row.
void ScalarRow(const BlendRowJob& job, int start, int count);
// The AVX2 kernels, for affine matrices only.
void BlendRowAvx2(const BlendRowJob& job);
