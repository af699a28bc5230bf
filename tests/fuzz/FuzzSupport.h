// What the decoder fuzz targets share: a check that stops the run when a
// decoder breaks one of its promises, and readers that walk a decoded picture
// so the sanitizers see any row or colour table that does not lie inside its
// allocation. Used by the libFuzzer programs and by the replay tests alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ImageLoader.h"
#include "TQImage2.h"

class TQDIBBuffer;

// Aborting makes libFuzzer keep the input as a crasher and fails a replay test.
[[noreturn]] void FuzzFailure(const char* what, const char* file, int line);
#define FUZZ_CHECK(condition) ((condition) ? (void)0 : FuzzFailure(#condition, __FILE__, __LINE__))

// Checks the header against the rows (row pitch, size, where a packed block's
// rows start) and reads the colour table and the rows.
void ReadAllRows(const TQDIBBuffer& buffer);

// For a picture a loader handed out: ReadAllRows, the loaders' promises (top
// down, alpha only with 32 bits, a transparent index inside the table), and,
// for pictures up to 128 x 128 pixels, conversions to 24 bits, to 8 bits
// through the default palette and a scaled one to 32 bits.
void TouchImage(const TQImage2& image);

// A decoder's reduced picture against its whole one: the reduced decode must
// succeed whenever the whole one did (it may also succeed where only the whole
// picture's memory was refused), and then hold exactly the grid's pixels of
// the whole picture, with its format and colour table. Each decode asks the
// entry for `format` under a reduction.
void CheckReducedDecodes(const std::uint8_t* data, std::size_t size, ImageFormat format,
                         const TQImage2& whole, bool wholeLoaded);
void CheckSameSampling(const TQImage2& whole, const ImageReduction& reduction,
                       const TQImage2& reduced);

// The promises of a refusal: a kind and words, the same words kept as
// LastImageError, and a library's words only inside them.
void CheckRefusal(const ImageResult& result);

// A copy of the input with the checksum of every whole PNG chunk recomputed
// (other input is copied as it is).
// libpng refuses a chunk whose checksum is wrong, so nearly every mutation of
// a PNG would stop there; with the checksums repaired, mutated headers,
// palettes and transparency reach the code that reads them.
std::vector<std::uint8_t> WithPngChecksumsRepaired(const std::uint8_t* data, std::size_t size);
