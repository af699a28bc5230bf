// DisplayScale: the factor from the pixel measures the controls are designed
// in (96 dots per inch) to the display's pixels. At 96 every measure stays as
// it is; elsewhere each scales by dpi/96, rounded to the nearest pixel (halves
// away from zero), so a measure and its negative stay mirror images.
#pragma once

#include <cstdint>

struct DisplayScale {
    static constexpr int kDesignDpi = 96;

    int dpi = kDesignDpi;

    // Never below 1 dot per inch: a broken reading must not zero every measure.
    static DisplayScale FromDpi(int dotsPerInch) {
        return DisplayScale{dotsPerInch > 0 ? dotsPerInch : kDesignDpi};
    }

    bool Unscaled() const { return dpi == kDesignDpi; }

    // A length in design pixels, in display pixels.
    int Px(int designPixels) const {
        const std::int64_t scaled = std::int64_t(designPixels) * dpi;
        const std::int64_t half = kDesignDpi / 2;
        return int(scaled >= 0 ? (scaled + half) / kDesignDpi : -((-scaled + half) / kDesignDpi));
    }

    // A line or pen width: at least one pixel whatever the scaling.
    int Line(int designPixels) const {
        const int w = Px(designPixels);
        return w < 1 && designPixels > 0 ? 1 : w;
    }

    // The nearest of the sizes the pictures are drawn in (100, 150 and 200 %);
    // a tie goes to the larger, which shrinks less of the glyph's detail.
    int PicturePercent() const {
        const int percent = (dpi * 100 + kDesignDpi / 2) / kDesignDpi;
        if (percent < 125) return 100;
        if (percent < 175) return 150;
        return 200;
    }

    bool operator==(const DisplayScale&) const = default;
};
