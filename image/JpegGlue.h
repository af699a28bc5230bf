// The libjpeg side of JPEG decoding, kept in one file because libjpeg reports
// fatal errors by longjmp, and so that jpeglib's `boolean` never meets the
// Windows headers: this header names no libjpeg type.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DecodeFailure.h"
#include "ImageLimits.h"

class JpegTarget {
public:
    virtual ~JpegTarget() = default;
    // Prepares a picture of this size; `components` is 1 (grey) or 3 (colour).
    // Answers the bits per pixel wanted (8 grey, 24 blue-green-red), or 0 to
    // refuse with the reason in `failure`.
    virtual int Begin(std::uint32_t width, std::uint32_t height, int components,
                      DecodeFailure& failure) noexcept = 0;
    virtual unsigned char* Row(std::uint32_t y) noexcept = 0;
    // The reduction libjpeg decodes at (1, 2, 4 or 8) for a picture of this
    // size; Begin then gets the reduced size (each side rounded up).
    virtual int ScaleDenominator(std::uint32_t /*width*/, std::uint32_t /*height*/) noexcept {
        return 1;
    }
};

// The largest reduction (1, 2, 4 or 8) that keeps a picture of width x height
// at least as large as its fit into fitWidth x fitHeight (aspect kept), so a
// preview shrinks from a picture no smaller than itself. 1 without a fit box.
int JpegReductionFor(std::uint32_t width, std::uint32_t height, int fitWidth, int fitHeight);

// False with the reason (libjpeg's own message when libjpeg raised the error)
// in `failure`. CMYK and YCCK files are refused, and so is a file cut short,
// even by its end marker only (no half-grey pictures), and a picture beyond
// `limits`, before its rows are allocated.
bool DecodeJpegBytes(const unsigned char* data, std::size_t size, const ImageLimits& limits,
                     JpegTarget& target, DecodeFailure& failure) noexcept;
