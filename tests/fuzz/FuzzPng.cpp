// Fuzz target: DecodePng and the libpng glue behind it, on the input with its
// chunk checksums repaired (see FuzzSupport.h).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> png = WithPngChecksumsRepaired(data, size);
    TQImage2 image;
    if (DecodePng(png.data(), png.size(), image)) {
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty() && !image.HasAlpha() && !image.HasTransparentColour());
        FUZZ_CHECK(!LastImageError().empty());
    }
    return 0;
}
