// The libFuzzer programs' start-up: every load runs under lowered image
// limits, 2^14 pixels (128 x 128) at most 4 bytes a pixel, and 64 KiB of
// encoded input. The decoders run instrumented and without their vector code
// here, and with 2^22 pixels the few inputs that large took most of a run (a
// JPEG run tried 340 inputs a second; with 2^14, 4,000). The decoders take
// the same paths at this size; only the numbers are smaller. The replay
// programs leave this out and replay under the shipping limits.
#include <cstdint>
#include <cstdio>

#include "ImageLimits.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    ImageLimits limits;
    limits.maxPixels = std::int64_t(1) << 14;
    limits.maxImageBytes = std::int64_t(1) << 16;
    limits.maxEncodedBytes = std::int64_t(1) << 16;
    SetDefaultImageLimits(limits);
    std::fprintf(stderr, "fuzz: image limits %lld pixels, %lld bytes a picture, %lld encoded\n",
                 static_cast<long long>(limits.maxPixels),
                 static_cast<long long>(limits.maxImageBytes),
                 static_cast<long long>(limits.maxEncodedBytes));
    return 0;
}
