// The libpng side of PNG decoding, kept in one file because libpng reports
// errors by longjmp: no object with a destructor lives in that file's frames
// across the jump. The decoder hands in a target that allocates the picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DecodeFailure.h"
#include "ImageLimits.h"

struct PngPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitCount = 0;  // 8 (palette or grey), 24 (BGR) or 32 (BGRA)
    bool hasAlpha = false;
    bool isGrey = false;  // 8 bits of grey rather than palette indexes
    int paletteCount = 0;
    std::uint8_t palette[256][3] = {};  // red, green, blue
    int transparentIndex = -1;          // the one palette entry tRNS makes transparent
    bool interlaced = false;            // rows come in several passes, each adding to the last
};

class PngTarget {
public:
    virtual ~PngTarget() = default;
    // Allocates the picture described; false refuses it, with the reason in
    // `failure`. Must not throw.
    virtual bool Begin(const PngPicture& picture, DecodeFailure& failure) noexcept = 0;
    // The row y (0 = top) of the allocated picture, at least width * bitCount / 8 bytes.
    virtual unsigned char* Row(std::uint32_t y) noexcept = 0;
    // Row y has been written (in its last pass for an interlaced picture).
    virtual void RowDone(std::uint32_t /*y*/) noexcept {}
};

// False on any failure, with the reason (libpng's own message when libpng
// raised the error) in `failure`. Pictures beyond `limits` are refused before
// libpng allocates anything for their rows.
bool DecodePngBytes(const unsigned char* data, std::size_t size, const ImageLimits& limits,
                    PngTarget& target, DecodeFailure& failure) noexcept;
