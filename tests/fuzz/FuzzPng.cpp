// Fuzz target: DecodePng and the libpng glue behind it, on the input with its
// chunk checksums repaired (see FuzzSupport.h); the reduced decodes beside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> png = WithPngChecksumsRepaired(data, size);
    TQImage2 image;
    const bool loaded = DecodePng(png.data(), png.size(), image);
    if (loaded) {
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty() && !image.HasAlpha() && !image.HasTransparentColour());
        FUZZ_CHECK(!LastImageError().empty());
    }
    CheckReducedDecodes(png.data(), png.size(), image, loaded,
                        [](const std::uint8_t* d, std::size_t n, TQImage2& out,
                           const ImageReduction& r) { return DecodePngReduced(d, n, out, r); });
    return 0;
}
