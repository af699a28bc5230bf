// The decoders behind DecodeImage (ImageLoader.h), one per format. Each reads
// the encoded bytes under the request's reduction and limits; on failure it
// returns false with the kind and the reason in `failure` and leaves nothing
// half-built in its target.
#pragma once

#include <cstddef>

#include "DecodeFailure.h"
#include "ImageLimits.h"
#include "ImageReduction.h"

class TQDIBBuffer;
class TQImage2;

struct EncodedPicture {
    const unsigned char* data;
    std::size_t size;
    const ImageReduction& reduction;
    const ImageLimits& limits;
};

// Into `image`, new and top-down, with its alpha flag and transparent colour.
bool DecodeBmpPicture(const EncodedPicture& in, TQImage2& image, DecodeFailure& failure);
bool DecodePngPicture(const EncodedPicture& in, TQImage2& image, DecodeFailure& failure);
// Into an empty buffer (a new top-down DIB), or in place into one that has
// the picture's reduced size and 8 or 24 bits.
bool DecodeJpegPicture(const EncodedPicture& in, TQDIBBuffer& buffer, DecodeFailure& failure);
