// Loading pictures: BMP, PNG and JPEG files, the same in memory, and PNG
// resources of a module. Input is untrusted: sizes are checked against the
// request's limits (ImageLimits.h) before use.
//
// Every load goes through one entry, DecodeImage: a request (the bytes or a
// file, the format expected, a reduction, the limits) gives a result with the
// kind of failure (ImageError.h) and its words. Loaded images are top-down;
// PNG and BMP images keep their palette when they have one; JPEG gives 8-bit
// grey or 24-bit blue, green, red. A failed load leaves the image empty and
// keeps nothing half-built. The named loaders below are thin calls to it.
#pragma once

#include <cstddef>
#include <string>

#include "DibTypes.h"
#include "ImageError.h"
#include "ImageLimits.h"
#include "ImageReduction.h"

class TQDIBBuffer;
class TQImage2;

enum class ImageFormat {
    kUnknown,  // no decoder: the request is refused as unsupported
    kBmp,
    kJpeg,
    kPng,
    kAny,  // the one whose signature the bytes begin with
};

// The format a file extension names (".BMP", ".JPG", ".PNG", any case; the
// last extension of a path); kUnknown for any other, ".jpeg" included.
ImageFormat FormatOfExtension(const std::string& pathOrExtension);

struct ImageRequest {
    const unsigned char* data = nullptr;  // the encoded bytes, when `path` is empty
    std::size_t size = 0;
    std::string path;  // a file to read the bytes from instead
    ImageFormat format = ImageFormat::kAny;
    ImageReduction reduction;  // whole unless a use shows the picture smaller
    ImageLimits limits = DefaultImageLimits();

    static ImageRequest FromMemory(const unsigned char* data, std::size_t size, ImageFormat format);
    static ImageRequest FromFile(const std::string& path, ImageFormat format);
    // The same request under another reduction, or other limits.
    ImageRequest Reduced(const ImageReduction& r) const;
    ImageRequest Limited(const ImageLimits& l) const;
};

struct ImageResult {
    ImageError error = ImageError::kNone;
    ImageFormat format = ImageFormat::kUnknown;  // the decoder that ran, once one was chosen
    // For developers: "PNG: libpng: IDAT: invalid distance too far back",
    // "BMP: unsupported bit count"; empty after success.
    std::string message;
    // libpng's or libjpeg's own words, when the library refused the data.
    std::string libraryMessage;
    // What the picture holds beyond its DIB (applied to a TQImage2 target).
    bool hasAlpha = false;
    TQColour transparentColour = kNoColour;

    bool Ok() const { return error == ImageError::kNone; }
};

// The entry. An empty buffer receives a new top-down DIB of the picture (as
// reduced). A buffer that already holds a DIB is filled in place, which only
// a JPEG can be, and only when the buffer has the picture's size and 8 or 24
// bits; otherwise it is refused and left as it was. Never throws.
ImageResult DecodeImage(const ImageRequest& request, TQDIBBuffer& buffer);
// Into an image: emptied first, its transparent colour and alpha flag reset,
// then set from the result.
ImageResult DecodeImage(const ImageRequest& request, TQImage2& image);

// Picks the decoder by extension (".BMP", ".JPG", ".PNG", any case); with
// `tryAllFormats`, by the signature the file begins with, whatever its name.
bool LoadImageFile(const std::string& path, TQImage2& image, bool tryAllFormats);
// ".JPG" and ".PNG" bytes; anything else gives false.
bool LoadImageMemory(const unsigned char* data, std::size_t size, const std::string& extension,
                     TQImage2& image);
// A resource of `module` (HMODULE) with numeric `id` and type name `type`,
// decoded by `extension`. Windows only.
bool LoadImageResource(void* module, int id, const char* type, const std::string& extension,
                       TQImage2& image);

bool LoadBmpFile(const std::string& path, TQImage2& image);
bool LoadJpegFile(const std::string& path, TQImage2& image);
bool LoadPngFile(const std::string& path, TQImage2& image);

// Into an empty buffer, or into one prepared by the caller (see DecodeImage).
bool DecodeJpeg(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer);
bool DecodePng(const unsigned char* data, std::size_t size, TQImage2& image);

// The message of the last load on this thread (ImageResult::message): empty
// after success. When the format came from the signature, the reason is that
// decoder's; the libraries' own messages are kept in it.
const std::string& LastImageError();
