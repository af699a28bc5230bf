// Loading pictures: BMP, PNG and JPEG files, PNG and JPEG bytes in memory, and
// PNG resources of a module. Every loader returns false instead of raising,
// leaves the image empty on failure and keeps nothing half-built. Input is
// untrusted: sizes are checked against ImageLimits.h before use.
//
// Loaded images are top-down. PNG and BMP images keep their palette when they
// have one; JPEG gives 8-bit grey or 24-bit blue, green, red.
#pragma once

#include <cstddef>
#include <string>

#include "ImageReduction.h"

class TQDIBBuffer;
class TQImage2;

// Picks the decoder by extension (".BMP", ".JPG", ".PNG", any case); with
// `tryAllFormats`, a file that exists is then tried as BMP, JPEG and PNG.
bool LoadImageFile(const std::string& path, TQImage2& image, bool tryAllFormats);
// The same for a picture that will be shown fitted into fitWidth x fitHeight
// pixels: a JPEG decodes at a reduced size (halves, quarters or eighths, see
// JpegReductionFor), a PNG or BMP keeps every k-th pixel, each no smaller than
// that fit, so a large picture previews quickly. 0 x 0 loads the whole picture.
bool LoadImageFileToFit(const std::string& path, TQImage2& image, bool tryAllFormats, int fitWidth,
                        int fitHeight);
// The same under any reduction (ImageReduction.h).
bool LoadImageFileReduced(const std::string& path, TQImage2& image, bool tryAllFormats,
                          const ImageReduction& reduction);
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

// BMP file bytes (with its 14-byte file header), run-length coding included.
bool DecodeBmp(const unsigned char* data, std::size_t size, TQImage2& image);
// Only the pixels the reduction keeps, in the file's own format. Uncompressed
// rows are picked straight from the bytes; run-length coded ones are expanded
// whole first.
bool DecodeBmpReduced(const unsigned char* data, std::size_t size, TQImage2& image,
                      const ImageReduction& reduction);
// Into an empty buffer (a new DIB of the picture's size), or into one that
// already has the picture's size and 8 or 24 bits.
bool DecodeJpeg(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer);
// Into an empty buffer, reduced for a fit into fitWidth x fitHeight.
bool DecodeJpegToFit(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer, int fitWidth,
                     int fitHeight);
// Into an empty buffer, at the reduction's libjpeg scale.
bool DecodeJpegReduced(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer,
                       const ImageReduction& reduction);
bool DecodePng(const unsigned char* data, std::size_t size, TQImage2& image);
// Only the pixels the reduction keeps, in the picture's own format; rows are
// thinned as libpng delivers them (an interlaced file is decoded whole first).
bool DecodePngReduced(const unsigned char* data, std::size_t size, TQImage2& image,
                      const ImageReduction& reduction);

// Why the last loader on this thread failed, for developers; empty after
// success. When every format was tried, the reason is that of the decoder the
// file's signature names; the libraries' own messages are kept in it.
const std::string& LastImageError();
