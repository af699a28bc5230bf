#include "ImageReduction.h"

#include <algorithm>

#include "JpegGlue.h"

int ImageReduction::JpegDenominator(std::uint32_t pictureWidth, std::uint32_t pictureHeight) const {
    if (width <= 0 || height <= 0) return 1;
    switch (mode) {
        case Mode::kFit: return JpegReductionFor(pictureWidth, pictureHeight, width, height);
        case Mode::kStretch: {
            // Both axes must stay at least the target's: the stretch does not
            // keep proportions, so a long panorama is limited by its short side.
            int best = 1;
            for (int d = 2; d <= 8; d *= 2)
                if (std::int64_t(d) * width <= pictureWidth &&
                    std::int64_t(d) * height <= pictureHeight)
                    best = d;
            return best;
        }
        case Mode::kWhole: break;
    }
    return 1;
}

SampleGrid ImageReduction::GridFor(int pictureWidth, int pictureHeight) const {
    if (width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    switch (mode) {
        case Mode::kFit: {
            // Keeping every k-th pixel leaves ceil(size / k); the fit scales by
            // min(width / pictureWidth, height / pictureHeight), and the largest
            // k with 1 / k still at least that scale is the larger quotient.
            const int k = std::max(pictureWidth / width, pictureHeight / height);
            return SampleGrid::Every(k, pictureWidth, pictureHeight);
        }
        case Mode::kStretch:
            return SampleGrid::ForStretch(pictureWidth, pictureHeight, width, height);
        case Mode::kWhole: break;
    }
    return {};
}
