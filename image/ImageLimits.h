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
// 2^14 pixels (128 x 128) and 4 bytes a pixel, as below: the decoders run
// instrumented and without their vector code there, and with 2^22 pixels the
// few inputs that large took most of a run (a JPEG run tried 340 a second;
// with 2^14, 4,000). The decoders take the same paths at this size.
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 14;
constexpr std::int64_t kMaxImageBytes = std::int64_t(1) << 16;
constexpr std::int64_t kMaxEncodedBytes = std::int64_t(1) << 16;
#else
// Largest number of pixels in one image (2^28: 16384 x 16384).
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;
// Largest pixel data of one image, in bytes (1 GiB).
constexpr std::int64_t kMaxImageBytes = std::int64_t(1) << 30;
// Largest file or resource a loader reads into memory (1 GiB).
constexpr std::int64_t kMaxEncodedBytes = std::int64_t(1) << 30;
#endif
