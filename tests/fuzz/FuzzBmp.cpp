// Fuzz target: the BMP decoder with its run-length expansion, whole and under
// the reductions beside it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TQImage2 image;
    const ImageResult result =
        DecodeImage(ImageRequest::FromMemory(data, size, ImageFormat::kBmp), image);
    if (result.Ok()) {
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty());
        CheckRefusal(result);
    }
    CheckReducedDecodes(data, size, ImageFormat::kBmp, image, result.Ok());
    return 0;
}
