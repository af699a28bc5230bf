// ImageError: why a picture could not be decoded, in the kinds a caller can
// tell apart. The result that carries it (ImageResult, ImageLoader.h) adds the
// words: our own reason, or the message of the library that refused the data.
#pragma once

enum class ImageError {
    kNone,
    kTruncated,     // the data ends before the picture does
    kBadSignature,  // not the format asked for, or none of the formats read
    kUnsupported,   // a variant the decoder does not read, or fields that make no picture
    kOverLimit,     // larger than the request's limits (ImageLimits.h)
    kOutOfMemory,
    kLibrary,      // libpng or libjpeg refused the data
    kInputOutput,  // the file or resource could not be opened or read
};
