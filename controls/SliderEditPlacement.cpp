/*
 * Converts dialog units to pixels and splits a slider's rectangle into a value box and what
 * remains of the slider, by a side flag. The right, left and above flags are tested in that order,
 * so when several are set the first one found wins.
 */
#include "SliderEditPlacement.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rounds half away from zero: 5 units at base 6 gives 30/4 = 7.5, and (30+2)/4 = 8; the negative
// case gives (-30-2)/4 = -8.
int MulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t p = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(p >= 0 ? (p + half) / denominator : (p - half) / denominator);
}

}  // namespace

int DialogUnitsToPixelsX(int units, int baseUnitX) {
    return MulDivRounded(units, baseUnitX, 4);
}
int DialogUnitsToPixelsY(int units, int baseUnitY) {
    return MulDivRounded(units, baseUnitY, 8);
}

SliderEditLayout PlaceSliderEditBox(const TQRect& s, int w, int h, int styleFlags, int gap) {
    SliderEditLayout out{TQRect{}, s};
    // The centred offset goes negative when the box is larger than the slider, so the box then
    // overhangs both edges.
    const int centredTop = s.top + (s.Height() - h) / 2;
    const int centredLeft = s.left + (s.Width() - w) / 2;
    if (styleFlags & kSliderEditRight) {
        out.box = TQRect{s.right - w, centredTop, s.right, centredTop + h};
        // Slider 100..200, box width 40, gap 5 gives a slider right edge of 155; if the slider is
        // only 30 wide, max keeps right at left, leaving an empty rectangle.
        out.slider.right = std::max(s.left, s.right - w - gap);
    } else if (styleFlags & kSliderEditLeft) {
        out.box = TQRect{s.left, centredTop, s.left + w, centredTop + h};
        out.slider.left = std::min(s.right, s.left + w + gap);
    } else if (styleFlags & kSliderEditAbove) {
        out.box = TQRect{centredLeft, s.top, centredLeft + w, s.top + h};
        out.slider.top = std::min(s.bottom, s.top + h + gap);
    } else {
        out.box = TQRect{centredLeft, s.bottom - h, centredLeft + w, s.bottom};
        out.slider.bottom = std::max(s.top, s.bottom - h - gap);
    }
    return out;
}
