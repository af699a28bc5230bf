// Limits on images built from untrusted input (files, resources, headers).
// Every size is checked against these before anything is multiplied or
// allocated, so no header can make the code overflow or allocate absurdly.
//
// The fuzz build (VELMORA_FUZZ_LIMITS, set by the `fuzz` preset only) lowers
// the pixel and byte limits: an input that declares the largest picture then
// costs milliseconds, not a gigabyte, and libFuzzer tries many more inputs.
// The code paths are the same; only the numbers are smaller.
#pragma once

#include <cstdint>

// Largest width or height; larger pictures are refused.
constexpr std::int64_t kMaxImageDimension = 1 << 16;
#ifdef VELMORA_FUZZ_LIMITS
// 2^22 pixels (2048 x 2048) and 4 bytes a pixel, as below.
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 22;
constexpr std::int64_t kMaxImageBytes = std::int64_t(1) << 24;
constexpr std::int64_t kMaxEncodedBytes = std::int64_t(1) << 24;
#else
// Largest number of pixels in one image (2^28: 16384 x 16384).
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;
// Largest pixel data of one image, in bytes (1 GiB).
constexpr std::int64_t kMaxImageBytes = std::int64_t(1) << 30;
// Largest file or resource a loader reads into memory (1 GiB).
constexpr std::int64_t kMaxEncodedBytes = std::int64_t(1) << 30;
#endif
