/*
 * Plans and carries out the reduction that a host without sampling leaves to the preview. The
 * constructor splits the reduced rectangle into bands of whole reduced rows, each sized to the
 * byte limit. Band gives each band's full-resolution request rectangle, and ReduceBand copies the
 * chosen pixels out of the buffer the host served for that band. SourceColumn and SourceRow are
 * the one mapping that both planning and copying use, so what is requested and what is read always
 * agree.
 */
#include "FullResolutionFetch.h"

#include <algorithm>
#include <cstring>

FullResolutionFetch::FullResolutionFetch(const TQRect& reduced, std::int32_t rate,
                                         std::int32_t imageWidth, std::int32_t imageHeight,
                                         std::int32_t pixelBytes, std::size_t maxBandBytes)
    : reduced_(reduced),
      rate_(std::max(rate, 1)),
      imageWidth_(imageWidth),
      imageHeight_(imageHeight),
      pixelBytes_(std::max(pixelBytes, 1)) {
    // With nothing to fetch, bandCount_ stays 0 and Band returns empty bands.
    if (reduced_.IsEmpty() || imageWidth_ <= 0 || imageHeight_ <= 0) return;
    const std::int64_t columns =
        std::int64_t(SourceColumn(reduced_.right - 1)) - SourceColumn(reduced_.left) + 1;
    const std::uint64_t rowBytes = std::uint64_t(std::max<std::int64_t>(columns, 1)) * pixelBytes_;
    // n chosen rows span (n - 1) k + 1 full rows.
    const std::uint64_t fullRows = std::max<std::uint64_t>(maxBandBytes / rowBytes, 1);
    // With the 4 MiB limit and 3000-byte rows, fullRows is 1398; at rate 4, n = 1397 / 4 + 1 = 350
    // chosen rows, spanning 349 * 4 + 1 = 1397 full rows, which fits.
    const std::uint64_t n = (fullRows - 1) / std::uint64_t(rate_) + 1;
    rowsPerBand_ = std::int32_t(std::min<std::uint64_t>(n, std::uint64_t(reduced_.Height())));
    // Ceiling division: 100 reduced rows at 30 per band give 4 bands, the last holding 10 rows.
    bandCount_ = (reduced_.Height() + rowsPerBand_ - 1) / rowsPerBand_;
}

std::int32_t FullResolutionFetch::SourceColumn(std::int32_t x) const {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(x) * rate_, 0, imageWidth_ - 1));
}

std::int32_t FullResolutionFetch::SourceRow(std::int32_t y) const {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(y) * rate_, 0, imageHeight_ - 1));
}

FetchBand FullResolutionFetch::Band(std::int32_t index) const {
    FetchBand b;
    if (index < 0 || index >= bandCount_) return b;
    b.firstRow = reduced_.top + index * rowsPerBand_;
    b.rows = std::min(rowsPerBand_, reduced_.bottom - b.firstRow);
    b.fullRect = {SourceColumn(reduced_.left), SourceRow(b.firstRow),
                  SourceColumn(reduced_.right - 1) + 1, SourceRow(b.firstRow + b.rows - 1) + 1};
    return b;
}

std::size_t FullResolutionFetch::MaxBandBytes() const {
    std::size_t most = 0;
    // The first band is the tallest; the last may be shorter.
    if (bandCount_ > 0) {
        const FetchBand b = Band(0);
        most = std::size_t(b.fullRect.Width()) * std::size_t(b.fullRect.Height()) * pixelBytes_;
    }
    return most;
}

void FullResolutionFetch::ReduceBand(const FetchBand& band, const std::uint8_t* bandData,
                                     std::ptrdiff_t bandRowBytes, std::int32_t pixelBytes,
                                     std::uint8_t* out, std::ptrdiff_t outRowBytes) const {
    const std::int32_t width = reduced_.Width();
    for (std::int32_t y = band.firstRow; y < band.firstRow + band.rows; ++y) {
        // Row offsets are taken from the band's first fetched row, since the host's buffer starts
        // at fullRect.top and not at image row 0.
        const std::uint8_t* src = bandData + (SourceRow(y) - band.fullRect.top) * bandRowBytes;
        std::uint8_t* dst = out + std::ptrdiff_t(y - reduced_.top) * outRowBytes;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t sx = SourceColumn(reduced_.left + x) - band.fullRect.left;
            std::memcpy(dst + std::ptrdiff_t(x) * pixelBytes, src + std::ptrdiff_t(sx) * pixelBytes,
                        std::size_t(pixelBytes));
        }
    }
}
