#include "ImageLimits.h"

#include <cstdint>
#include <limits>

#include "TQDIBBuffer.h"

namespace {
ImageLimits defaults;
}

const ImageLimits& DefaultImageLimits() {
    return defaults;
}

void SetDefaultImageLimits(const ImageLimits& limits) {
    defaults = limits;
}

ImageError CheckPictureSize(std::int64_t width, std::int64_t rows, int bitCount,
                            const ImageLimits& limits, PictureSize* size) {
    if (width <= 0 || rows <= 0) return ImageError::kUnsupported;
    if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 16 &&
        bitCount != 24 && bitCount != 32)
        return ImageError::kUnsupported;
    // A DIB keeps both sides in 32 bits, so no picture is larger whatever the
    // limits say; below that the products here stay far inside 64 bits.
    constexpr std::int64_t kLargestSide = std::numeric_limits<std::int32_t>::max();
    if (width > kLargestSide || rows > kLargestSide) return ImageError::kOverLimit;
    if (width > limits.maxDimension || rows > limits.maxDimension) return ImageError::kOverLimit;
    if (width > limits.maxPixels / rows) return ImageError::kOverLimit;
    const std::int64_t rowBytes = TQDIBBuffer::RowBytesFor(width, bitCount);
    if (rowBytes > limits.maxImageBytes / rows) return ImageError::kOverLimit;
    if (size) *size = PictureSize{rowBytes, rowBytes * rows};
    return ImageError::kNone;
}
