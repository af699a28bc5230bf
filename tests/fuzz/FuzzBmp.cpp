// Fuzz target: DecodeBmp, the BMP reader with its run-length expansion, and
// the reduced decodes beside it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TQImage2 image;
    const bool loaded = DecodeBmp(data, size, image);
    if (loaded) {
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty());
        FUZZ_CHECK(!LastImageError().empty());
    }
    CheckReducedDecodes(data, size, image, loaded,
                        [](const std::uint8_t* d, std::size_t n, TQImage2& out,
                           const ImageReduction& r) { return DecodeBmpReduced(d, n, out, r); });
    return 0;
}
