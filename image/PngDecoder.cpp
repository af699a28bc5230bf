// The PNG decoder: the picture from PngGlue placed into a top-down TQImage2,
// whole or thinned to the pixels a reduction keeps.
#include <new>
#include <vector>

#include "ImageDecoders.h"
#include "PngGlue.h"
#include "SampleGrid.h"
#include "TQImage2.h"

namespace {
// Without a grid the rows go straight into the image. With one, each row is
// read into `scratch_` and the kept pixels of the kept rows are picked from
// it as libpng finishes the row, so the whole picture never exists in memory.
// Interlaced rows are only final after the last pass, which needs every row
// kept: such a picture is decoded whole into `whole_` and thinned after.
class ImageTarget : public PngTarget {
public:
    ImageTarget(TQImage2& image, const ImageReduction& reduction)
        : image_(image), reduction_(reduction) {}

    bool Begin(const PngPicture& p, DecodeFailure& failure) noexcept override {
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
            const TQPalette* used = p.bitCount == 8 ? &palette : nullptr;
            grid_ = reduction_.GridFor(int(p.width), int(p.height));
            bitCount_ = p.bitCount;
            // The glue checked the whole picture against the request's
            // limits; the buffers refuse only what no image may be.
            if (grid_.Whole() || p.interlaced) {
                TQImage2& target = grid_.Whole() ? image_ : whole_;
                if (!target.Create(int(p.width), int(p.height), p.bitCount, used)) {
                    failure.Set(ImageError::kOverLimit, "larger than any image");
                    return false;
                }
                direct_ = &target;
            } else {
                TQImage2 layout;  // header and palette for one row, copied into the grid's size
                if (!layout.Create(1, 1, p.bitCount, used) ||
                    !CreateSampledLike(layout, grid_, image_)) {
                    failure.Set(ImageError::kOutOfMemory, "cannot allocate the picture");
                    return false;
                }
                scratch_.resize(std::size_t(p.width) * std::size_t(p.bitCount / 8));
            }
            image_.SetHasAlpha(p.hasAlpha);
            if (p.transparentIndex >= 0)
                image_.SetTransparentColour(kPaletteIndexFlag | p.transparentIndex);
            return true;
        } catch (...) {
            failure.Set(ImageError::kOutOfMemory, "cannot allocate the picture");
            return false;
        }
    }
    unsigned char* Row(std::uint32_t y) noexcept override {
        return direct_ ? direct_->RowAddress(int(y)) : scratch_.data();
    }
    void RowDone(std::uint32_t y) noexcept override {
        if (direct_) return;
        while (nextRow_ < grid_.Rows() && grid_.rows[std::size_t(nextRow_)] == std::int32_t(y))
            PickPixels(scratch_.data(), bitCount_, grid_.columns, image_.RowAddress(nextRow_++));
    }
    // Thins an interlaced picture decoded whole; the image keeps its flags.
    bool Finish() {
        if (whole_.IsEmpty()) return true;
        TQImage2 sampled;
        if (!SampleImage(whole_, grid_, sampled)) return false;
        const TQColour key = image_.TransparentColour();
        const bool alpha = image_.HasAlpha();
        image_.AttachInfo(sampled.DetachInfo());
        image_.SetTransparentColour(key);
        image_.SetHasAlpha(alpha);
        return true;
    }

private:
    TQImage2& image_;
    ImageReduction reduction_;
    SampleGrid grid_;
    int bitCount_ = 0;
    TQImage2* direct_ = nullptr;  // where whole rows go, when they go straight to an image
    TQImage2 whole_;
    std::vector<unsigned char> scratch_;
    int nextRow_ = 0;  // the next grid row to fill
};
}  // namespace

bool DecodePngPicture(const EncodedPicture& in, TQImage2& image, DecodeFailure& failure) {
    image.Empty();
    image.SetHasAlpha(false);
    image.SetTransparentColour(kNoColour);
    ImageTarget target(image, in.reduction);
    bool ok = DecodePngBytes(in.data, in.size, in.limits, target, failure);
    if (ok && !target.Finish()) {
        ok = false;
        failure.Set(ImageError::kOutOfMemory, "cannot allocate the picture");
    }
    if (!ok) image.Empty();
    return ok;
}
