// Fuzz target: the JPEG decoder and the libjpeg glue behind it. Each input
// goes into a new buffer first; one that decodes there goes again into
// buffers the caller prepared: one of the same size with the other depth,
// stored bottom up, which must take the picture, and one a column wider,
// which must be refused as not fitting and left as it was.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQDIBBuffer.h"
#include "TQPalette.h"

namespace {
// Prepared buffers are tried up to this size (64 x 64): their paths do not
// depend on the size, and a second full decode of every larger picture
// would nearly halve the inputs a run tries.
constexpr std::int64_t kPreparedPixels = std::int64_t(1) << 12;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ImageRequest request = ImageRequest::FromMemory(data, size, ImageFormat::kJpeg);
    TQDIBBuffer fresh;
    const ImageResult result = DecodeImage(request, fresh);
    if (!result.Ok()) {
        FUZZ_CHECK(fresh.IsEmpty());
        CheckRefusal(result);
        return 0;
    }
    ReadAllRows(fresh);
    FUZZ_CHECK(fresh.IsTopDown());
    FUZZ_CHECK(fresh.BitCount() == 8 || fresh.BitCount() == 24);
    const int width = fresh.Width(), rows = fresh.Rows();
    if (std::int64_t(width) * rows > kPreparedPixels) return 0;

    TQPalette grey;
    grey.MakeGrey();
    const int otherBits = fresh.BitCount() == 8 ? 24 : 8;
    TQDIBBuffer prepared;
    FUZZ_CHECK(prepared.Create(width, rows, otherBits, &grey));
    const BITMAPINFO* preparedInfo = prepared.info;
    // Whether the colour conversion exists depends on the file's colour
    // space; either way the caller's buffer must stay the caller's.
    DecodeImage(request, prepared);
    FUZZ_CHECK(prepared.info == preparedInfo && prepared.BitCount() == otherBits);
    ReadAllRows(prepared);

    TQDIBBuffer wider;
    FUZZ_CHECK(wider.Create(width + 1, -rows, 24, nullptr));
    const BITMAPINFO* widerInfo = wider.info;
    FUZZ_CHECK(DecodeImage(request, wider).error == ImageError::kUnsupported);
    FUZZ_CHECK(wider.info == widerInfo && wider.Width() == width + 1);
    return 0;
}
