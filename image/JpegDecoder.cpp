// The JPEG decoder: the picture from JpegGlue written into a TQDIBBuffer, new
// or prepared by the caller.
#include "ImageDecoders.h"
#include "JpegGlue.h"
#include "TQDIBBuffer.h"
#include "TQPalette.h"

namespace {
class BufferTarget : public JpegTarget {
public:
    BufferTarget(TQDIBBuffer& buffer, const ImageReduction& reduction)
        : buffer_(buffer), reduction_(reduction) {}

    int ScaleDenominator(std::uint32_t width, std::uint32_t height) noexcept override {
        return reduction_.JpegDenominator(width, height);
    }

    int Begin(std::uint32_t width, std::uint32_t height, int components,
              DecodeFailure& failure) noexcept override {
        try {
            if (buffer_.IsEmpty()) {
                TQPalette grey;
                grey.MakeGrey();
                const int bits = components == 1 ? 8 : 24;
                // The glue checked the picture against the request's limits;
                // the buffer refuses only what no image may be.
                if (!buffer_.Create(int(width), -int(height), bits, bits == 8 ? &grey : nullptr)) {
                    failure.Set(ImageError::kOverLimit, "larger than any image");
                    return 0;
                }
                created_ = true;
                return bits;
            }
            // A buffer prepared by the caller must fit the picture exactly.
            // Rows go to their picture row through RowAddress, so one stored
            // bottom-up holds the picture the right way up as it is; its
            // layout stays the caller's, unflipped.
            const int bits = buffer_.BitCount();
            if (buffer_.Width() != int(width) || buffer_.Rows() != int(height) ||
                (bits != 8 && bits != 24)) {
                failure.Set(ImageError::kUnsupported,
                            "the prepared buffer does not fit the picture");
                return 0;
            }
            return bits;
        } catch (...) {  // allocation is all that throws here
            failure.Set(ImageError::kOutOfMemory, "cannot allocate the picture");
            return 0;
        }
    }
    unsigned char* Row(std::uint32_t y) noexcept override { return buffer_.RowAddress(int(y)); }
    bool Created() const { return created_; }

private:
    TQDIBBuffer& buffer_;
    ImageReduction reduction_;
    bool created_ = false;
};
}  // namespace

bool DecodeJpegPicture(const EncodedPicture& in, TQDIBBuffer& buffer, DecodeFailure& failure) {
    BufferTarget target(buffer, in.reduction);
    if (DecodeJpegBytes(in.data, in.size, in.limits, target, failure)) return true;
    if (target.Created()) buffer.Empty();  // nothing half-built stays behind
    return false;
}
