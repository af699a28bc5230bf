// Fuzz target: DecodeBmp, the BMP reader with its run-length expansion.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TQImage2 image;
    if (DecodeBmp(data, size, image)) {
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty());
        FUZZ_CHECK(!LastImageError().empty());
    }
    return 0;
}
