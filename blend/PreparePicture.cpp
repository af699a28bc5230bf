// The picture blend source: loaded, reduced to one grey byte per pixel and
// adjusted for strength and contrast, once per change of the picture or the
// sliders.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ImageLoader.h"
#include "VexaPlugin.h"

namespace {
constexpr double kInv255 = 0.00392156862745098;
constexpr int kFallbackSize = 10;

bool IsGreyRamp(const TQImage2& img) {
    if (img.BitCount() != 8 || img.ColourCount() != 256) return false;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = img.ColourTable()[i];
        if (q.rgbRed != i || q.rgbGreen != i || q.rgbBlue != i) return false;
    }
    return true;
}

// The fallback: 10 x 10 of 255, so every mask value is 255.
void MakeWhite(TQImage2& picture) {
    TQPalette grey;
    grey.MakeGrey();
    picture.Create(kFallbackSize, kFallbackSize, 8, &grey);
    std::memset(picture.bits, 255, std::size_t(picture.imageSize));
    picture.SetHasAlpha(false);
    picture.SetTransparentColour(kNoColour);
}

// One grey byte per pixel from `source` into `target` (8 bits, grey palette).
void ReduceToGrey(TQImage2& source, TQImage2& target) {
    TQPalette grey;
    grey.MakeGrey();
    const int w = source.Width(), h = source.Rows();
    if (!target.Create(w, h, 8, &grey)) return;
    if (source.HasAlpha() && source.BitCount() == 32) {
        // The channels' mean laid over white by the pixel's alpha.
        for (int y = 0; y < h; ++y) {
            const unsigned char* in = source.RowAddress(y);
            unsigned char* out = target.RowAddress(y);
            for (int x = 0; x < w; ++x, in += 4)
                out[x] = std::uint8_t(255 + ((in[0] + in[1] + in[2] - 765) * in[3]) / 765);
        }
        return;
    }
    if (source.BitCount() != 24) source.ConvertTo(24, nullptr, nullptr);
    for (int y = 0; y < h; ++y) {
        const unsigned char* in = source.RowAddress(y);
        unsigned char* out = target.RowAddress(y);
        for (int x = 0; x < w; ++x, in += 3) out[x] = std::uint8_t((in[0] + in[1] + in[2]) / 3);
    }
}
}  // namespace

void VexaPlugin::PreparePicture() {
    if (!blendSourceChanged_) return;
    blendSourceChanged_ = false;
    try {
        LoadAndReducePicture();
    } catch (...) {
        // Out of memory half-way: nothing half-prepared may stand for the
        // picture, and the next PrepareBlend must try again.
        blendPicture_.Empty();
        blendSourceChanged_ = true;
        throw;
    }
}

void VexaPlugin::LoadAndReducePicture() {
    const BlendParameters& p = *Params();
    // A stored record need not be terminated: read at most the slot.
    const std::string path(p.imagePath, strnlen(p.imagePath, kPathBytes));
    if (path.empty() || !LoadImageFile(path, blendPicture_, true)) {
        MakeWhite(blendPicture_);
        return;
    }
    if (blendPicture_.Height() < 0) blendPicture_.FlipOrientation();
    if (!IsGreyRamp(blendPicture_)) {
        TQImage2 original;
        original.AttachInfo(blendPicture_.DetachInfo());
        original.SetHasAlpha(blendPicture_.HasAlpha());
        ReduceToGrey(original, blendPicture_);
        if (blendPicture_.IsEmpty()) {
            MakeWhite(blendPicture_);
            return;
        }
    }
    blendPicture_.SetHasAlpha(false);
    blendPicture_.SetTransparentColour(kNoColour);

    const int strength = std::clamp<std::int32_t>(p.strength, -255, 255);
    const int contrast = std::clamp<std::int32_t>(p.contrast, -255, 255);
    const int k = int(255.0 * std::pow(255.0, contrast * kInv255));
    for (int y = 0; y < blendPicture_.Rows(); ++y) {
        unsigned char* row = blendPicture_.RowAddress(y);
        for (int x = 0; x < blendPicture_.Width(); ++x) {
            const int v = ((row[x] - 128) * k) / 255 + strength + 128;
            row[x] = std::uint8_t(std::clamp(v, 0, 255));
        }
    }
}
