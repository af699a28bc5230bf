// The picture blend source: loaded, reduced to one grey byte per pixel and
// adjusted for strength and contrast, once per change of the picture or the
// sliders.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "PreparedPicture.h"
#include "ImageLoader.h"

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

// One grey byte per pixel from `source` into `target` (8 bits, grey palette);
// `target` is left empty when the source cannot be read as colour.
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
    // The rows are read as 3 bytes a pixel: a conversion that did not happen
    // would have us read past them.
    if (source.BitCount() != 24) source.ConvertTo(24, nullptr, nullptr);
    if (source.BitCount() != 24 || source.Width() != w || source.Rows() != h) {
        target.Empty();
        return;
    }
    for (int y = 0; y < h; ++y) {
        const unsigned char* in = source.RowAddress(y);
        unsigned char* out = target.RowAddress(y);
        for (int x = 0; x < w; ++x, in += 3) out[x] = std::uint8_t((in[0] + in[1] + in[2]) / 3);
    }
}
}  // namespace

PreparedPicture::Inputs PreparedPicture::InputsOf(const BlendParameters& p) {
    Inputs in;
    // A stored record need not be terminated: read at most the slot.
    in.path.assign(p.imagePath, strnlen(p.imagePath, kPathBytes));
    in.sourceKind = p.sourceKind;
    in.strength = std::clamp<std::int32_t>(p.strength, -255, 255);
    in.contrast = std::clamp<std::int32_t>(p.contrast, -255, 255);
    return in;
}

void PreparedPicture::Prepare(const BlendParameters& p) {
    const Inputs in = InputsOf(p);
    if (!sourceChanged_ && in == madeFrom_ && !image_.IsEmpty()) return;
    sourceChanged_ = false;
    madeFrom_ = Inputs{};
    try {
        LoadAndReduce(in);
        madeFrom_ = in;
    } catch (...) {
        // Out of memory half-way: nothing half-prepared may stand for the
        // picture, and the next Prepare must try again.
        image_.Empty();
        sourceChanged_ = true;
        throw;
    }
}

void PreparedPicture::LoadAndReduce(const Inputs& in) {
    TQImage2& picture = image_;
    if (in.path.empty() || !LoadImageFile(in.path, picture, true)) {
        MakeWhite(picture);
        return;
    }
    if (picture.Height() < 0) picture.FlipOrientation();
    if (!IsGreyRamp(picture)) {
        TQImage2 original;
        original.AttachInfo(picture.DetachInfo());
        original.SetHasAlpha(picture.HasAlpha());
        ReduceToGrey(original, picture);
        if (picture.IsEmpty()) {
            MakeWhite(picture);
            return;
        }
    }
    picture.SetHasAlpha(false);
    picture.SetTransparentColour(kNoColour);

    const int k = int(255.0 * std::pow(255.0, in.contrast * kInv255));
    for (int y = 0; y < picture.Rows(); ++y) {
        unsigned char* row = picture.RowAddress(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const int v = ((row[x] - 128) * k) / 255 + in.strength + 128;
            row[x] = std::uint8_t(std::clamp(v, 0, 255));
        }
    }
}
