// MakeThumbnail: one picture file as a thumbnail of a fixed size, the way the
// image page shows a group's pictures: the picture stretched to exactly
// width x height (proportions not kept) by ConvertTo, at 24 bits.
//
// Only the pixels the stretch needs are decoded (ImageReduction::ToStretch):
// a PNG or BMP gives the same thumbnail as a whole decode would, a JPEG is
// decoded at libjpeg's largest reduction that still covers the thumbnail, so
// its thumbnail differs from the whole decode's only by that averaging.
//
// The caller owns `thumb`, already created as a top-down 24-bit image of
// width x height (on Windows a DIB section with its DC); only its pixels are
// written, so its handles stay as they are.
#pragma once

#include <string>

class TQImage2;

enum class ThumbnailResult { Made, Unreadable };

// Unreadable (a missing, empty, damaged or unknown file, or no memory) fills
// the thumbnail with the unreadable marker (UnreadableMarker.h). A `thumb`
// not of width x height at 24 bits is left as it is and answers Unreadable.
// Never throws.
ThumbnailResult MakeThumbnail(const std::string& path, int width, int height, TQImage2& thumb);
