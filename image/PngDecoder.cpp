// DecodePng: the picture from PngGlue placed into a top-down TQImage2.
#include <new>
#include <string>

#include "ImageError.h"
#include "ImageLoader.h"
#include "PngGlue.h"
#include "TQImage2.h"

namespace {
class ImageTarget : public PngTarget {
public:
    explicit ImageTarget(TQImage2& image) : image_(image) {}

    bool Begin(const PngPicture& p) noexcept override {
        try {
            TQPalette palette;
            if (p.isGrey) {
                palette.MakeGrey();
            } else if (p.paletteCount > 0) {
                RGBQUAD quads[256];
                for (int i = 0; i < p.paletteCount; ++i)
                    quads[i] = RGBQUAD{p.palette[i][2], p.palette[i][1], p.palette[i][0], 0};
                palette.SetEntries(quads, p.paletteCount);
            }
            if (!image_.Create(int(p.width), int(p.height), p.bitCount,
                               p.bitCount == 8 ? &palette : nullptr))
                return false;
            image_.SetHasAlpha(p.hasAlpha);
            if (p.transparentIndex >= 0)
                image_.SetTransparentColour(kPaletteIndexFlag | p.transparentIndex);
            return true;
        } catch (...) {
            return false;
        }
    }
    unsigned char* Row(std::uint32_t y) noexcept override { return image_.RowAddress(int(y)); }

private:
    TQImage2& image_;
};
}  // namespace

bool DecodePng(const unsigned char* data, std::size_t size, TQImage2& image) {
    ClearImageError();
    image.Empty();
    image.SetHasAlpha(false);
    image.SetTransparentColour(kNoColour);
    ImageTarget target(image);
    DecodeFailure failure;
    if (!DecodePngBytes(data, size, target, failure)) {
        image.Empty();
        image.SetHasAlpha(false);
        image.SetTransparentColour(kNoColour);
        SetImageError(std::string("PNG: ") + (failure.Empty() ? "failed" : failure.text));
        return false;
    }
    return true;
}
