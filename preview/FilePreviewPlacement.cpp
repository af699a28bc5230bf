/*
 * Shrinks the client rectangle by the inset and fits the picture inside with its aspect ratio
 * kept. The cross-multiplied comparison picks which side fills the area; the other side is scaled
 * down and centred.
 */
#include "FilePreviewPlacement.h"

#include <cstdint>

TQRect FitPictureRect(const TQRect& client, int pictureWidth, int pictureHeight, int inset) {
    const TQRect area{client.left + inset, client.top + inset, client.right - inset,
                      client.bottom - inset};
    if (area.IsEmpty() || pictureWidth <= 0 || pictureHeight <= 0) return {};
    const std::int64_t aw = area.Width(), ah = area.Height();
    // 64-bit: a picture up to the image limits times an area up to a screen.
    if (std::int64_t(pictureWidth) * ah >= std::int64_t(pictureHeight) * aw) {
        // This branch runs when the picture is at least as wide as the area, relative to height.
        // Example: 200x100 into a 100x100 area gives h = 50 and top offset 25. The height is kept
        // at one pixel or more.
        std::int64_t h = std::int64_t(pictureHeight) * aw / pictureWidth;
        if (h < 1) h = 1;
        const std::int32_t top = area.top + std::int32_t((ah - h) / 2);
        return {area.left, top, area.right, top + std::int32_t(h)};
    }
    std::int64_t w = std::int64_t(pictureWidth) * ah / pictureHeight;
    if (w < 1) w = 1;
    const std::int32_t left = area.left + std::int32_t((aw - w) / 2);
    return {left, area.top, left + std::int32_t(w), area.bottom};
}
