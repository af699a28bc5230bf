// Fuzz target: LoadImageMemory, the way resources and memory blocks are
// loaded. The first byte picks the extension, so one corpus reaches every
// branch, those with no in-memory decoder included. The image starts out
// holding another picture with alpha and a transparent index, as a reused
// image would, and must come back either wholly new or empty. PNG chunk
// checksums are repaired whatever the extension (see FuzzSupport.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ImageLoader.h"
#include "TQImage2.h"

namespace {
struct Extension {
    const char* text;
    bool decodable;
};
const Extension kExtensions[] = {
    {".PNG", true}, {".JPG", true}, {".BMP", false}, {".GIF", false},
    {".png", true}, {".jpg", true}, {"", false},     {"picture.Png", true},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Extension& extension = kExtensions[data[0] % (sizeof kExtensions / sizeof *kExtensions)];

    TQImage2 image;
    FUZZ_CHECK(image.Create(3, 2, 32, nullptr));
    image.SetHasAlpha(true);
    image.SetTransparentColour(kPaletteIndexFlag | 5);

    const std::vector<std::uint8_t> bytes = WithPngChecksumsRepaired(data + 1, size - 1);
    if (LoadImageMemory(bytes.data(), bytes.size(), extension.text, image)) {
        FUZZ_CHECK(extension.decodable);
        FUZZ_CHECK(LastImageError().empty());
        TouchImage(image);
    } else {
        FUZZ_CHECK(image.IsEmpty() && !image.HasAlpha() && !image.HasTransparentColour());
        FUZZ_CHECK(!LastImageError().empty());
    }
    return 0;
}
