#include "Thumbnail.h"

#include <cstring>

#include "ImageLoader.h"
#include "TQImage2.h"
#include "UnreadableMarker.h"

namespace {
bool Fill(const std::string& path, int width, int height, TQImage2& thumb) {
    TQImage2 picture;
    const ImageRequest request = ImageRequest::FromFile(path, ImageFormat::kAny)
                                     .Reduced(ImageReduction::ToStretch(width, height));
    if (!DecodeImage(request, picture).Ok()) return false;
    TQImage2 scaled;
    if (!scaled.ConvertTo(width, height, 24, &picture, nullptr)) return false;
    const std::size_t rowBytes = std::size_t(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(thumb.RowAddress(y), scaled.RowAddress(y), rowBytes);
    return true;
}
}  // namespace

ThumbnailResult MakeThumbnail(const std::string& path, int width, int height, TQImage2& thumb) {
    if (thumb.IsEmpty() || thumb.BitCount() != 24 || thumb.Width() != width ||
        thumb.Rows() != height || width <= 0 || height <= 0)
        return ThumbnailResult::Unreadable;
    bool made = false;
    try {
        made = Fill(path, width, height, thumb);
    } catch (...) {
        made = false;  // out of memory: the marker needs none
    }
    if (made) return ThumbnailResult::Made;
    DrawUnreadableMarker(thumb);
    return ThumbnailResult::Unreadable;
}
