// Fuzz target: the PNG decoder and the libpng glue behind it, on the input
// with its chunk checksums repaired (see FuzzSupport.h), whole and under the
// reductions beside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> png = WithPngChecksumsRepaired(data, size);
    TQImage2 image;
    const ImageResult result =
        DecodeImage(ImageRequest::FromMemory(png.data(), png.size(), ImageFormat::kPng), image);
    if (result.Ok()) {
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty() && !image.HasAlpha() && !image.HasTransparentColour());
        CheckRefusal(result);
    }
    CheckReducedDecodes(png.data(), png.size(), ImageFormat::kPng, image, result.Ok());
    return 0;
}
