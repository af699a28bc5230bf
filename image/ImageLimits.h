// Limits on pictures decoded from untrusted input (files, resources, memory).
// Every decoder checks a picture's size against the limits of its request
// (ImageRequest, ImageLoader.h) with CheckPictureSize before anything is
// multiplied or allocated, so that no header can make the code overflow or
// allocate absurdly.
//
// The limits are run-time settings. A request carries its own, copied from
// the process's defaults when it is made; those are the shipping limits below
// until a program lowers them. A test lowers them for one request to reach a
// refusal with a small file; the fuzz programs lower the defaults at start-up,
// so that an input declaring the largest picture costs milliseconds.
#pragma once

#include <cstdint>

#include "ImageError.h"

// The shipping limits. Buffers (TQDIBBuffer::Create) never go beyond them,
// whatever a request allows.
// Largest width or height.
constexpr std::int64_t kMaxImageDimension = 1 << 16;
// Largest number of pixels in one image (2^28: 16384 x 16384).
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;
// Largest pixel data of one image, in bytes (1 GiB).
constexpr std::int64_t kMaxImageBytes = std::int64_t(1) << 30;
// Largest file or resource a loader reads into memory (1 GiB).
constexpr std::int64_t kMaxEncodedBytes = std::int64_t(1) << 30;

struct ImageLimits {
    std::int64_t maxDimension = kMaxImageDimension;   // width or height
    std::int64_t maxPixels = kMaxImagePixels;         // width x height
    std::int64_t maxImageBytes = kMaxImageBytes;      // the picture's rows, padded as a DIB's
    std::int64_t maxEncodedBytes = kMaxEncodedBytes;  // the file or block decoded
};

// The limits new requests start from. Change them before decoding starts:
// they are read by every request and guarded against no other thread.
const ImageLimits& DefaultImageLimits();
void SetDefaultImageLimits(const ImageLimits& limits);

// The layout of a picture's rows, as a DIB keeps them.
struct PictureSize {
    std::int64_t rowBytes = 0;  // padded to a multiple of 4
    std::int64_t bytes = 0;     // rowBytes x rows
};

// The one size computation every decoder makes before it allocates: width x
// rows pixels of bitCount bits (1, 2, 4, 8, 16, 24 or 32). kNone with the
// layout in `size`; kUnsupported for a side of 0 or less or another bit
// count; kOverLimit beyond `limits`. Never overflows, whatever it is given.
ImageError CheckPictureSize(std::int64_t width, std::int64_t rows, int bitCount,
                            const ImageLimits& limits, PictureSize* size = nullptr);
