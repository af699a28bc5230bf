// DecodeJpeg: the picture from JpegGlue written into a TQDIBBuffer, new or
// prepared by the caller.
#include <string>

#include "ImageError.h"
#include "ImageLoader.h"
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

    int Begin(std::uint32_t width, std::uint32_t height, int components) noexcept override {
        try {
            if (buffer_.IsEmpty()) {
                TQPalette grey;
                grey.MakeGrey();
                const int bits = components == 1 ? 8 : 24;
                if (!buffer_.Create(int(width), -int(height), bits, bits == 8 ? &grey : nullptr))
                    return 0;
                created_ = true;
                return bits;
            }
            // A buffer prepared by the caller must fit the picture exactly.
            const int bits = buffer_.BitCount();
            if (buffer_.Width() != int(width) || buffer_.Rows() != int(height) ||
                (bits != 8 && bits != 24))
                return 0;
            return bits;
        } catch (...) {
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

bool DecodeJpeg(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer) {
    return DecodeJpegReduced(data, size, buffer, ImageReduction::Whole());
}

bool DecodeJpegToFit(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer, int fitWidth,
                     int fitHeight) {
    return DecodeJpegReduced(data, size, buffer, ImageReduction::ToFit(fitWidth, fitHeight));
}

bool DecodeJpegReduced(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer,
                       const ImageReduction& reduction) {
    ClearImageError();
    BufferTarget target(buffer, reduction);
    DecodeFailure failure;
    if (!DecodeJpegBytes(data, size, target, failure)) {
        if (target.Created()) buffer.Empty();  // nothing half-built stays behind
        SetImageError(std::string("JPEG: ") + (failure.Empty() ? "failed" : failure.text));
        return false;
    }
    return true;
}
