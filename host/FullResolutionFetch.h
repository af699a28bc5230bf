// FullResolutionFetch: reduced previews from hosts that cannot sample.
//
// A host with samplingSupport 0 ignores inputRate and maskRate and serves
// full-resolution pixels for the rectangle numbers it is given. For such a
// host the preview asks for full-resolution rows in bands and reduces them
// itself, choosing the very pixels a sampling host delivers at whole rate k:
// reduced pixel (X, Y) is image pixel (min(X k, width - 1), min(Y k,
// height - 1)). A band holds only the columns from the first to the last
// chosen one and at most kMaxBandBytes, so a preview of any image needs
// bounded memory: a band always holds at least one chosen row, and with a
// large rate that is one full-resolution row per request.
//
// Rectangles: `reduced` is in reduced coordinates (the preview's source
// rectangle); band rectangles are image pixels. All right and bottom exclusive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TQRect.h"

// One request: the full-resolution rectangle to ask for, and the reduced rows
// (firstRow .. firstRow + rows - 1, reduced coordinates) it yields.
struct FetchBand {
    TQRect fullRect;
    std::int32_t firstRow = 0;
    std::int32_t rows = 0;
};

class FullResolutionFetch {
public:
    // Band size limit: a few full-width rows of the widest image a host can
    // describe (32767 pixels x 5 bytes), far below the whole view.
    static constexpr std::size_t kMaxBandBytes = std::size_t(4) << 20;

    // Whether the preview must reduce the pixels itself: the host ignores
    // rates and the preview is reduced.
    static bool NeedsOwnReduction(char samplingSupport, std::int32_t rate) {
        return samplingSupport == 0 && rate > 1;
    }

    // `pixelBytes` counts every byte fetched per pixel in one request (input
    // planes plus one when the mask comes along). The image size clamps the
    // chosen pixels the way a sampling host does.
    FullResolutionFetch(const TQRect& reduced, std::int32_t rate, std::int32_t imageWidth,
                        std::int32_t imageHeight, std::int32_t pixelBytes,
                        std::size_t maxBandBytes = kMaxBandBytes);

    std::int32_t BandCount() const { return bandCount_; }
    FetchBand Band(std::int32_t index) const;
    // Bytes of the largest band; never more than the limit unless a single
    // row is larger than it.
    std::size_t MaxBandBytes() const;

    // The image pixel a sampling host delivers for reduced column X or row Y.
    std::int32_t SourceColumn(std::int32_t x) const;
    std::int32_t SourceRow(std::int32_t y) const;

    // Copies the chosen pixels of one buffer the host served for
    // band.fullRect (`bandRowBytes` apart, `pixelBytes` per pixel: the input
    // planes, or 1 for the mask) into the reduced rows band.firstRow.. of
    // `out`, whose first row is the reduced rectangle's top row.
    void ReduceBand(const FetchBand& band, const std::uint8_t* bandData,
                    std::ptrdiff_t bandRowBytes, std::int32_t pixelBytes, std::uint8_t* out,
                    std::ptrdiff_t outRowBytes) const;

private:
    TQRect reduced_;
    std::int32_t rate_;
    std::int32_t imageWidth_;
    std::int32_t imageHeight_;
    std::int32_t pixelBytes_;
    std::int32_t rowsPerBand_ = 1;
    std::int32_t bandCount_ = 0;
};
